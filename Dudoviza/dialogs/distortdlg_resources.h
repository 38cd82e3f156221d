// The Filter panel's dialog template, registered on first use.
#pragma once

void RegisterFilterTemplate();
