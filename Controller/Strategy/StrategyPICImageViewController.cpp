/*
 * Passes its name to the zone base and adds no behaviour.
 */
#include "Controller/Strategy/StrategyPICImageViewController.h"

#include "Controller/Picture/PicPhotosTableView.h"

StrategyPICImageViewController::StrategyPICImageViewController()
    : StrategyBaseViewController("StrategyPICImageViewController")
{
}
