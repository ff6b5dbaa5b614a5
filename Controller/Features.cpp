#include "Controller/Features.h"

void registerFeatures()
{
}
