#pragma once

#include "platform/ui/UITableViewCell.h"

#include <functional>
#include <memory>

class HyAd;
class StrategyImageGrp;
class UIButton;
class UIImageView;
class UILabel;

// Told when a picture group's favourite button is tapped, with the row.
class CMSPhotosCellCollectDelegate {
public:
    virtual ~CMSPhotosCellCollectDelegate() = default;
    virtual void imageListCollect(long index) = 0;
};

// A row of a strategy picture-group list or of the picture favourites: the
// group's cover in a frame, its picture count, title and favourite button;
// or a list ad with its mark. In edit mode a selection mark lies over the
// cover.
class CMSPhotosCell : public UITableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "PhotosCell";
    static constexpr const char* kInterfaceFile = "CMSPhotosCell";
    static constexpr long kCollectTagBase = 100;
    static constexpr double kAdHeight = 150;
    static constexpr double kAdCoverHeight = 103;
    static constexpr double kCoverWidth = 290;
    static constexpr double kMaxCover = 350;

    CMSPhotosCell();

    // The cover height of a group: its height scaled to 290 points wide
    // (0 without a width).
    static long coverHeightOf(const StrategyImageGrp& group);
    // A row's height: 150 for anything but a group; else the cover height
    // plus 53, or 403 for covers of 350 and more.
    static double hightforData(const StrategyImageGrp* group);

    void layoutSubviews() override;
    void layoutSubviewsWithData(const std::shared_ptr<StrategyImageGrp>& group);
    void layoutSubviewsWithAd(const std::shared_ptr<HyAd>& ad);
    void setEditing_animated(bool editing, bool animated);
    void collectBtnOnClick();
    void selectionBtnClick();

    std::weak_ptr<CMSPhotosCellCollectDelegate> collectDelegate;
    std::function<void(const std::shared_ptr<StrategyImageGrp>&)> edtingHandler;
    bool isEditingPhotos() const { return m_isEditingPhotos; }
    bool isSelect() const { return m_isSelect; }
    void setIsSelect(bool select) { m_isSelect = select; }
    const std::shared_ptr<StrategyImageGrp>& cmsImage() const { return m_cmsImage; }

    const std::shared_ptr<UIImageView>& bgImageView() const { return m_bgImageView; }
    const std::shared_ptr<UIImageView>& photoImageView() const { return m_photoImageView; }
    const std::shared_ptr<UILabel>& countLable() const { return m_countLable; }
    const std::shared_ptr<UIImageView>& collectImageView() const { return m_collectImageView; }
    const std::shared_ptr<UIImageView>& adImageView() const { return m_ADImageView; }
    const std::shared_ptr<UIButton>& collectBtn() const { return m_collectBtn; }
    const std::shared_ptr<UILabel>& titleLable() const { return m_titleLable; }
    const std::shared_ptr<UIButton>& editingIcon() const { return m_editingIcon; }

private:
    double coverWidth() const;
    void placeViews();
    void updateSelectionMark();

    std::shared_ptr<StrategyImageGrp> m_cmsImage;
    bool m_showsAd { false };
    double m_coverHeight { 0 };
    bool m_isEditingPhotos { false };
    bool m_isSelect { false };
    std::shared_ptr<UIImageView> m_bgImageView;
    std::shared_ptr<UIImageView> m_photoImageView;
    std::shared_ptr<UILabel> m_countLable;
    std::shared_ptr<UIImageView> m_collectImageView;
    std::shared_ptr<UIImageView> m_ADImageView;
    std::shared_ptr<UIButton> m_collectBtn;
    std::shared_ptr<UILabel> m_titleLable;
    std::shared_ptr<UIButton> m_editingIcon;
};
