#pragma once

#include "platform/foundation/Value.h"
#include "platform/ui/UITableViewCell.h"

// A content-API ad that arrives among the front page's news as an item
// with an ad list: the first ad's name over one to several pictures side by
// side.
class CmsAdPicCell : public UITableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "CmsAdPicCell";

    CmsAdPicCell();

    // Lays the row out anew for the ads (each in the form of a CmsAdData).
    void setDataArray(const Array& ads);
    const Array& dataArray() const { return m_dataArray; }

private:
    Array m_dataArray;
};
