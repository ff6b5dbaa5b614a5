#pragma once

#include "Controller/Video/VideoPlayerControlDelegate.h"
#include "shell/AppLifeCycleRefreshing.h"
#include "shell/BaseUIViewController.h"

#include <memory>
#include <string>
#include <vector>

class Video;
class VideoInfoList;
class VideoPlayerController;

// The full-screen, landscape-only player of one video address: an
// article's video link, and downloads and favourites that belong to no
// game. Its definitions are the address with another definition character
// before the extension ("...1234-2.m3u8" is "...1234-4.m3u8" in 超清). It
// keeps no play history, stores favourites and starts downloads itself,
// and closes when the video ends. Offline it plays a finished download of
// the same id. Main thread.
class NewsVideoViewController : public BaseUIViewController, public VideoPlayerControlDelegate, public AppLifeCycleRefreshing {
public:
    NewsVideoViewController();
    ~NewsVideoViewController() override;

    void setVedioID(std::string videoId) { m_vedioID = std::move(videoId); }
    const std::string& vedioID() const { return m_vedioID; }
    void setPicUrl(std::string address) { m_picUrl = std::move(address); }
    // `definitions`: the codes offered, comma-separated; none offers the
    // address's own.
    void playVideoWithUrl_Title_AndDefinitions(const std::string& address, const std::string& title, const std::string& definitions);
    const std::vector<std::string>& definitionsArray() const { return m_definitionsArray; }
    // The address of a definition code by the address rule.
    static std::string addressForDefinition(const std::string& address, const std::string& code);
    std::shared_ptr<VideoInfoList> createCurrentVideoInfoList() const;

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    unsigned long supportedInterfaceOrientations() const override;
    bool shouldAutorotate() const override { return true; }

    void playBackCompleteWithPlayerControl(VideoPlayerController& control) override;
    void replayVideoWithPlayerControl(VideoPlayerController& control) override;
    void downloadVideoWithPlayerControl(VideoPlayerController& control) override;
    void favoriteVideoWithPlayerControl(VideoPlayerController& control) override;
    bool backWithPlayerControl(VideoPlayerController& control) override;
    void refreshAfterResignActive() override;
    void refreshAfterBecomeActive() override;

    const std::shared_ptr<VideoPlayerController>& playerControl() const { return m_playerControl; }
    const std::shared_ptr<Video>& video() const { return m_video; }

private:
    void startPlaying();
    void close();
    std::shared_ptr<Video> makeVideo() const;

    std::string m_vedioID;
    std::string m_picUrl;
    std::string m_strTitle;
    std::string m_videoUrl;
    std::vector<std::string> m_definitionsArray;
    std::shared_ptr<Video> m_video;
    std::shared_ptr<VideoPlayerController> m_playerControl;
};
