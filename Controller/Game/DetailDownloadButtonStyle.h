#pragma once

class QGGameDetail;
class UIButton;

// The small download-or-subscribe look of a list row's button for a full
// game record: its price or free title on the download look with a
// package; otherwise the subscribe look, disabled once subscribed.
class DetailDownloadButtonStyle {
public:
    static void apply(UIButton& button, const QGGameDetail& game);
};
