/*
 * Installs the platform, which returns the parameters that RunProgram reads.
 */
#include "app/Startup.h"
#include "platform/InstallPlatform.h"

int main(int argc, char** argv) { fl::RunProgram(fl::InstallPlatform(argc, argv)); }
