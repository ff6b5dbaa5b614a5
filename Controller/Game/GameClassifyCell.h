/*
 * Offers a cell whose tiles and captions are created with it and handed out through getters, so
 * that the table's owner can fill them for each row.
 */
#pragma once

#include "platform/ui/UIControl.h"
#include "platform/ui/UITableViewCell.h"

#include <memory>
#include <string>

class ClassifyCustomButton;
class FrostedGlassView;

// A row of the categories grid: two picture tiles with their captions.
class GameClassifyCell : public UITableViewCell {
public:
    // Both tiles get the same target and click.
    GameClassifyCell(const std::string& reuseIdentifier, const void* target, UIControl::Action click);

    const std::shared_ptr<ClassifyCustomButton>& aButton() const { return m_aButton; }
    const std::shared_ptr<ClassifyCustomButton>& bButton() const { return m_bButton; }
    const std::shared_ptr<FrostedGlassView>& aGlassView() const { return m_aGlassView; }
    const std::shared_ptr<FrostedGlassView>& bGlassView() const { return m_bGlassView; }

private:
    // Set once in the constructor and not replaced, so the getters return non-null pointers for
    // the cell's whole life.
    std::shared_ptr<ClassifyCustomButton> m_aButton;
    std::shared_ptr<ClassifyCustomButton> m_bButton;
    std::shared_ptr<FrostedGlassView> m_aGlassView;
    std::shared_ptr<FrostedGlassView> m_bGlassView;
};
