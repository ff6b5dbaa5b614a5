#pragma once

#include "foundation/Model/ModelBase.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class ColumnList;
class VideoList;

// One content column (a channel of videos, news or strategy entries) with
// its sub-columns and, for video columns, its videos. The class side keeps
// the Columns and subscribe tables of the shared subscription database.
//
// A column fills itself from a fixed list of keys whatever the source (JSON
// object, JSON text, database row): "id" wins over "columnId" and "isSubs"
// over "enableSubscribe"; a null entry counts as absent.
class Column : public ModelBase {
public:
    static constexpr const char* subscribeStateChangedNotification = "kChannelSubscribeStateChangedNotification-ccddaa";

    using Columns = std::vector<std::shared_ptr<Column>>;

    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }
    void setAttributesWithDictionary(const Value& dictionary) override;

    // The place of the column with the id among `columns`, if it is there.
    static std::optional<size_t> indexOfColumnId(const Columns& columns, int64_t columnId);

    bool hasSubColumn() const { return subColumnTimeStamp > 0; }
    void setHasSubColumn(bool has);
    // The time stamp stored in the column's Columns row; 0 without one.
    double videoTimeStamp() const;
    void setVideoTimeStamp(double stamp) { storedVideoTimeStamp = stamp; }

    static void insertItem(const std::shared_ptr<Column>& column);
    static void deleteItem(const std::shared_ptr<Column>& column);
    void updateColumn() const;
    void setUpdateCount(int64_t count) const;
    void updateVideoTimeStamp(double stamp) const;
    // A condition for "SELECT * FROM Columns WHERE ...", or a whole SELECT;
    // the texts are bound to its parameters in order. A condition other
    // than comparisons of the table's columns with "?" selects nothing.
    static Columns selectMutiItem_Args(const std::string& sql, const std::vector<std::string>& args);
    static bool isBoundCondition(const std::string& condition);

    static bool subscribeStateForColumnId(int32_t columnId);
    void setSubscrib(bool subscribe);
    void setRecomandState(int32_t state);
    static int32_t recommendStaetForColumnId(int32_t columnId);
    static Columns subscribedColumns();
    static Columns mySubscribedColumns();

    int64_t columnId = 0;
    std::string name;
    bool isMark = false;
    int32_t parentId = 0;
    std::string picUrl;
    int32_t count = 0;
    int32_t subscribers = 0;
    int32_t playCount = 0;
    std::string columnContent;
    std::string namePinyin;
    std::shared_ptr<ColumnList> column;
    std::shared_ptr<VideoList> video;
    double columnInfoTimeStamp = 0;
    double subColumnTimeStamp = 0;
    // What the dictionary export writes as "videoTimeStamp".
    double storedVideoTimeStamp = 0;
    std::string type;
    std::string recommendLink;
    std::string coverImageUrl;
    std::string coverInfo;
    int32_t typeId = 0;
    int32_t gamePlatform = 0;
    int32_t isFirstword = 0;
    int32_t property = 0;
    int32_t enableSubscribe = 0;
    int32_t newsType = 0;
    std::string pageUrl;
    int32_t strategyId = 0;
    std::string apkUrl;

private:
    static Columns columnsFromRows(const std::string& sql, const std::vector<std::string>& args);
    std::string permanentPictureKey() const;
};
