#pragma once

// Error values the engine's network layer adds to FFmpeg's error space, made
// like FFmpeg's own tags, so that an HTTP answer or an unreachable service
// can be told apart from other failures.
constexpr int networkErrorTag(char a, char b, char c, char d)
{
    return -static_cast<int>(static_cast<unsigned>(a) | (static_cast<unsigned>(b) << 8) | (static_cast<unsigned>(c) << 16) | (static_cast<unsigned>(d) << 24));
}

constexpr int AVERROR_HTTP_400_ERROR = networkErrorTag('H', '4', '0', '0');
constexpr int AVERROR_HTTP_404_ERROR = networkErrorTag('H', '4', '0', '4');
constexpr int AVERROR_HTTP_500_ERROR = networkErrorTag('H', '5', '0', '0');
constexpr int AVERROR_HTTP_503_ERROR = networkErrorTag('H', '5', '0', '3');
constexpr int AVERROR_HTTP_504_ERROR = networkErrorTag('H', '5', '0', '4');
constexpr int AVERROR_SERVICE_UNAVAILABLE = networkErrorTag('S', 'E', 'R', 'V');
