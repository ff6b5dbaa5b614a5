/*
 * Builds one game's stage text, plain or with the name in small bold type. An empty date alone
 * selects the placeholder, even when the model still has a stage name.
 */
#include "Controller/PCGame/PCGameStageText.h"

#include "Model/PCGame/PCGameModel.h"
#include "platform/ui/UIFont.h"

std::string PCGameStageText::plainStage(const PCGameModel& model)
{
    return model.currTestTime.empty() ? std::string(kNoStage) : model.currTestTime + model.currTestName;
}

NSAttributedString PCGameStageText::attributedStage(const PCGameModel& model)
{
    if (model.currTestTime.empty())
        return NSAttributedString(kNoStage);
    NSAttributedString text(model.currTestTime);
    text.appendString(model.currTestName, TextAttributes { UIFont::boldSystemFontOfSize(9) });
    return text;
}
