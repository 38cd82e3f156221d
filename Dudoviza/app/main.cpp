// The program: its one application object and the class library's main.
#include "Dudoviza/frame/orvantaapp.h"

// Made before main runs, as the class library expects of the application object.
COrvantaApp theApp;

int main(int argc, char** argv)
{
    return AfxWinMain(argc, argv);
}
