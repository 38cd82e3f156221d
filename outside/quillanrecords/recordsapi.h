// The export mark of the records shared by the three text libraries (Quillan1, Quillan2 and
// libquillan3): their members are defined in whichever library holds the code, and a host calls
// them across the library boundary, so they carry it like the library's own entry points.
#pragma once

#define QUILLAN_RECORDS_API __attribute__((visibility("default")))
