#pragma once

// What a video's comment list asks of the screen that shows it. The video
// screen answers all four; a stand-alone comment list uses the first two.
class VideoCommentListDelegate {
public:
    virtual ~VideoCommentListDelegate() = default;

    // The list's comment button was pressed: the comment input opens.
    virtual void commentButtonClicked() { }
    // A comment reply was handled or a written comment was listed.
    virtual void commentCountChanged() { }
    // The "more" button of the related videos was pressed.
    virtual void moreRelativeVedioClicked() { }
    // The list was pulled to refresh: the related videos are asked again.
    virtual void refreshRelativeVideo() { }
};
