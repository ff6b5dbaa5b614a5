/*
 * Checks what the two PC-game row views show for a given model and row number. Cells are loaded
 * from their xib, fed models parsed from literal JSON, and read back through label texts, hidden
 * flags, colours and frames. Marks are placed relative to the name label, so the tests take its
 * right edge after the model is set and compare offsets instead of fixed coordinates. Several
 * tests refill one cell, which also checks that earlier state is replaced.
 */
#include "tests/shell/ShellTestSupport.h"

#include "Controller/PCGame/PCGameTableViewCell.h"
#include "Controller/PCGame/PCGameTopTableViewCell.h"
#include "Model/PCGame/PCGameModel.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

// The two PC-game rows of the ranked lists.
class PCGameRowsTest : public SettingsTest {
protected:
    static std::shared_ptr<PCGameModel> game(const std::string& json)
    {
        return ModelBase::createWithJson<PCGameModel>(json);
    }
};

TEST_F(PCGameRowsTest, TheListRowShowsItsPlaceOnTheBadgeOfItsRank)
{
    auto cell = PCGameTableViewCell::loadFromXib();
    auto model = game(R"({"gameCode": 123, "gameName": "天涯明月", "heats": 9800, "currTestTime": "06-01", "currTestName": "公测"})");
    // Rows count from zero and places from one, so row 7 reads NO.8.
    const std::tuple<long, const char*> cases[] = { { 0, "NO.1" }, { 7, "NO.8" } };
    for (const auto& [row, place] : cases) {
        cell->setDataWithModel_withRow(model, row);
        EXPECT_EQ(cell->paihangLabel()->text(), place);
        EXPECT_FALSE(cell->dengjiImg()->isHidden());
    }
    EXPECT_EQ(cell->ceshiLabel()->text(), "06-01公测");
    EXPECT_EQ(cell->reDuLabel()->text(), "9800");
    cell->hiddenJiaoBiao();
    EXPECT_TRUE(cell->paihangLabel()->isHidden());
    EXPECT_TRUE(cell->dengjiImg()->isHidden());

    // The same cell is filled again with a game that has no test date or name; the placeholder
    // must replace the earlier text.
    cell->setDataWithModel_withRow(game(R"({"gameCode": 5, "gameName": "无测"})"), 0);
    EXPECT_EQ(cell->ceshiLabel()->text(), "敬请期待");
}

TEST_F(PCGameRowsTest, MarksShowForThePresenceOfTheCodeAndFollowTheName)
{
    auto cell = PCGameTableViewCell::loadFromXib();
    cell->setDataWithModel_withRow(game(R"({"gameCode": 123, "gameName": "天涯明月"})"), 0);
    CGFloat nameEnd = CGRectGetMaxX(cell->gameNameLabel()->frame());
    // The value "0" still shows the mark, since the presence of the game's code as a key is what
    // counts.
    cell->canShowLiBaoWithDic(Dictionary { { "123", "0" } });
    cell->canshowLiveWithDic(Dictionary { { "123", "1" } });
    cell->canshowTuiJianWithDic(Dictionary { { "123", "1" } });
    EXPECT_FALSE(cell->liBaoImg()->isHidden());
    EXPECT_EQ(cell->liBaoImg()->frame().origin.x, nameEnd + 5);
    EXPECT_EQ(cell->zhiBoImg()->frame().origin.x, CGRectGetMaxX(cell->liBaoImg()->frame()) + 5);
    EXPECT_FALSE(cell->tuiJianImg()->isHidden());
    EXPECT_EQ(cell->gameNameLabel()->textColor(), UIColor::redColor());

    cell->canShowLiBaoWithDic(Dictionary {});
    // With the gift mark hidden the live mark closes the gap: it sits 5 after the name, not 5
    // after the gift mark.
    cell->canshowLiveWithDic(Dictionary { { "123", "1" } });
    cell->canshowTuiJianWithDic(Dictionary {});
    EXPECT_TRUE(cell->liBaoImg()->isHidden());
    EXPECT_EQ(cell->zhiBoImg()->frame().origin.x, nameEnd + 5);
    EXPECT_TRUE(cell->tuiJianImg()->isHidden());
    EXPECT_EQ(cell->gameNameLabel()->textColor(), UIColor::blackColor());
}

TEST_F(PCGameRowsTest, TheRankRowNumbersItsPlacesAndMedalsTheFirstThree)
{
    auto cell = PCGameTopTableViewCell::loadFromXib();
    // Places are padded to two digits, so row 0 is 01 and row 9 is 10; row 99 would be place 100
    // and gets no text.
    const std::tuple<long, const char*, bool> cases[] = { { 0, "01", true }, { 9, "10", false }, { 99, "", false } };
    for (const auto& [row, text, medal] : cases) {
        cell->setNum(NSIndexPath::indexPathForRow_inSection(row, 0));
        EXPECT_EQ(cell->numLabel()->text(), text) << row;
        EXPECT_EQ(!cell->icon()->isHidden(), medal) << row;
        EXPECT_EQ(cell->numLabel()->textColor(), medal ? UIColor::whiteColor() : UIColor(234 / 255.0, 126 / 255.0, 42 / 255.0, 1)) << row;
    }
}

TEST_F(PCGameRowsTest, TheRankRowPlacesItsMarksAfterTheNameAndItsValueOnlyWithATitle)
{
    auto plain = PCGameTopTableViewCell::loadFromXib();
    plain->setModel(game(R"({"gameCode": 1, "gameName": "剑侠世界"})"));
    // The width scales with the screen from a base of 320: on a 375 wide screen 150 becomes about
    // 175.8.
    EXPECT_EQ(plain->nameLabel()->frame().size.width, 150 * UIScreen::mainScreen().bounds().size.width / 320);
    EXPECT_TRUE(plain->gift()->isHidden());
    EXPECT_TRUE(plain->live()->isHidden());
    EXPECT_EQ(plain->dateLabel()->attributedText()->string(), "敬请期待");
    plain->setGameValue(70);
    EXPECT_TRUE(plain->valueLabel()->text().empty());

    auto marked = PCGameTopTableViewCell::loadFromXib();
    // Flags and title are set before the model, and the frames are read after it. The gift mark
    // begins at the name's end with no gap and the live mark follows 8 after it: a name ending at
    // 100 and a gift 15 wide put it at 123.
    marked->setIsGift(true);
    marked->setIsLive(true);
    marked->setValueTitle("热度:");
    marked->setModel(game(R"({"gameCode": 2, "gameName": "天涯", "currTestTime": "06-01", "currTestName": "公测"})"));
    CGFloat nameEnd = CGRectGetMaxX(marked->nameLabel()->frame());
    EXPECT_EQ(marked->gift()->frame().origin.x, nameEnd);
    EXPECT_EQ(marked->live()->frame().origin.x, nameEnd + marked->gift()->frame().size.width + 8);
    EXPECT_EQ(marked->dateLabel()->attributedText()->string(), "06-01公测");
    marked->setGameValue(70);
    EXPECT_EQ(marked->valueLabel()->attributedText()->string(), "热度: 70");
}
