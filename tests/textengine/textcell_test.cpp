#include "textengine/include/textcell.h"

#include <gtest/gtest.h>
