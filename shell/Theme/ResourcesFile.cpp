/*
 * Creates the one shared theme object on first use and keeps it for the life of the process.
 */
#include "shell/Theme/ResourcesFile.h"

ResourcesFile& ResourcesFile::sharedResourcesFile()
{
    static auto* shared = new ResourcesFile;
    return *shared;
}
