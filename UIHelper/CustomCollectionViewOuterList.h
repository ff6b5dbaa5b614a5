#pragma once

// What a reorderable grid asks of the outer list that scrolls it: after a
// reload, to hand every grid its visible part again (the list's next
// layout calls customLayoutSubviewsWithRect).
class CustomCollectionViewOuterList {
public:
    virtual ~CustomCollectionViewOuterList() = default;
    virtual void setIsReload(bool reload) = 0;
};
