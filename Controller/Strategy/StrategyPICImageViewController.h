#pragma once

#include "Controller/Strategy/StrategyBaseViewController.h"

#include <memory>

class PicPhotosTableView;

// A zone page meant for a compact list of picture groups. It carries the
// zone like every zone page but lists nothing yet: its list is whatever an
// owner hands it, and no menu type leads here (picture menus open
// StrategyCMSImageViewController).
class StrategyPICImageViewController : public StrategyBaseViewController {
public:
    StrategyPICImageViewController();

    const std::shared_ptr<PicPhotosTableView>& picPhotoTableView() const { return m_picPhotoTableView; }
    void setPicPhotoTableView(std::shared_ptr<PicPhotosTableView> table) { m_picPhotoTableView = std::move(table); }

private:
    std::shared_ptr<PicPhotosTableView> m_picPhotoTableView;
};
