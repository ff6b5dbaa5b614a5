#pragma once

// Hands the video and live feature's services to the shell: the offline
// downloads the shell pauses and resumes with the network and the app's
// life cycle, and the cellular warning it shows.
void registerVideoFeature();
