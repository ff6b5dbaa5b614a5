#pragma once

#include "Controller/Video/ClassificationViewDataSource.h"
#include "Controller/Video/ClassificationViewDelegate.h"
#include "platform/ui/UIView.h"

#include <memory>
#include <string>
#include <vector>

class UIButton;
class UIImageView;

// A one-row selector of a few titles for a navigation bar: the titles side
// by side with thin dividers, the selected one in its selected colour and
// a small arrow under it that slides to a newly selected title.
class ClassificationView : public UIView {
public:
    static constexpr double kDefaultWidth = 80;

    explicit ClassificationView(const CGRect& frame);

    void loadViewWithTitles_withPic(const std::vector<std::string>& titles, const std::string& arrowImageName);
    long selectedIndex() const { return m_selectedIndex; }
    void setSelectedIndex(long index);
    CGFloat getArrowLeftAtIndex(long index);
    double widthWithIndex(long index);
    void classificationButtonClieked(UIButton& button);

    void setDataSource(std::weak_ptr<ClassificationViewDataSource> dataSource) { m_dataSource = std::move(dataSource); }
    void setDelegate(std::weak_ptr<ClassificationViewDelegate> delegate) { m_delegate = std::move(delegate); }
    const std::shared_ptr<UIImageView>& arrowImage() const { return m_arrowImage; }
    const std::vector<std::shared_ptr<UIButton>>& buttonsArray() const { return m_buttonsArray; }

private:
    CGRect arrowFrameAtIndex(long index);

    std::shared_ptr<UIImageView> m_arrowImage;
    std::vector<std::shared_ptr<UIButton>> m_buttonsArray;
    long m_selectedIndex = 0;
    std::weak_ptr<ClassificationViewDataSource> m_dataSource;
    std::weak_ptr<ClassificationViewDelegate> m_delegate;
};
