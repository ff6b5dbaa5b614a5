#pragma once

#include "UIHelper/CollectionViewCell.h"

#include <functional>
#include <memory>
#include <variant>

#include "platform/foundation/Value.h"

class StrategyDetailInfo;
class UIImageView;
class UILabel;

// A tile of the subscription grids: a zone (StrategyDetailInfo), a game
// record {"gamecode", "icon", "type", "name"}, or, with nothing, the add
// tile. It shows the icon with a mobile or PC mark, the name, an update
// bubble, and a delete button while editing.
class StrategyCollectionViewCell : public CollectionViewCell {
public:
    static constexpr const char* kReuseIdentifier = "strategyCollectionCellIdentifier";
    // A zone or a game record (a dictionary Value); neither for the add tile.
    using Data = std::variant<std::monostate, std::shared_ptr<StrategyDetailInfo>, Value>;
    using Handler = std::function<void(const Data&)>;

    explicit StrategyCollectionViewCell(const std::string& reuseIdentifier = kReuseIdentifier);

    void loadData(const Data& data);
    // Hidden below 1; "99+" from 100.
    void updateBubble(long count);
    void setEditing_animated(bool editing, bool animated) override;

    void tapCell();
    void deleteCell();

    const Data& data() const { return m_data; }
    void setTapHandler(Handler handler) { m_tapHandler = std::move(handler); }
    void setDeleteHandler(Handler handler) { m_deleteHandler = std::move(handler); }
    const std::shared_ptr<UIImageView>& iconImageView() const { return m_iconImageView; }
    const std::shared_ptr<UIButton>& deletaBtn() const { return m_deletaBtn; }
    const std::shared_ptr<UIButton>& bubbleBtn() const { return m_bubbleBtn; }
    const std::shared_ptr<UIImageView>& typeImageView() const { return m_typeImageView; }
    const std::shared_ptr<UILabel>& nameLabel() const { return m_nameLabel; }
    // The mark of a zone a subscription sync has just added.
    const std::shared_ptr<UIView>& icon() const { return m_icon; }

private:
    CGFloat scale() const;
    void showName(const std::string& name);

    Data m_data;
    Handler m_tapHandler;
    Handler m_deleteHandler;
    std::shared_ptr<UIImageView> m_iconImageView;
    std::shared_ptr<UIButton> m_deletaBtn;
    std::shared_ptr<UIButton> m_bubbleBtn;
    std::shared_ptr<UIImageView> m_typeImageView;
    std::shared_ptr<UILabel> m_nameLabel;
    std::shared_ptr<UIView> m_icon;
};
