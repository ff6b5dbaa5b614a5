/*
 * Describes a news list that has no properties of its own; its only content is a table pairing
 * news item keys with their capitalised forms.
 */
#include "Model/News/NewsList.h"

const ModelClass& NewsList::classInfo()
{
    static const ModelClass& info = ModelClass::define<NewsList, ModelBase>("NewsList", {});
    return info;
}

const ModelKeyMap* NewsList::dictionaryMap() const
{
    // The pairs differ just in the case of the first letter, except newGameCode, which goes with
    // NewsGameCode; capitalising the left side would therefore not reproduce the table.
    static const ModelKeyMap map {
        { "newsAuthor", "NewsAuthor" },
        { "newsChannel", "NewsChannel" },
        { "newsComment", "NewsComment" },
        { "newsContent", "NewsContent" },
        { "newsContent_wap", "NewsContent_wap" },
        { "newsDate", "NewsDate" },
        { "newsKind", "NewsKind" },
        { "newsKindValue", "NewsKindValue" },
        { "newsKeyWord", "NewsKeyWord" },
        { "newsLead", "NewsLead" },
        { "newsPic", "NewsPic" },
        { "newsPicTitle", "NewsPicTitle" },
        { "newsSource", "NewsSource" },
        { "newsStyle", "NewsStyle" },
        { "newsTemplate", "NewsTemplate" },
        { "newsTitle", "NewsTitle" },
        { "newsUrl", "NewsUrl" },
        { "newsState", "NewsState" },
        { "newsID", "NewsID" },
        { "newsClass", "NewsClass" },
        { "newGameCode", "NewsGameCode" },
    };
    return &map;
}
