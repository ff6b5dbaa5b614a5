/*
 * Numbers the interface orientations and turns each number into a bit position, so that a set of
 * orientations fits in one mask and can be tested with a bitwise AND.
 */
#pragma once

// Orientations of the interface (the status bar), with the platform's
// values: 1 portrait, 2 upside down, 3 landscape right, 4 landscape left.
enum class UIInterfaceOrientation : long {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeRight = 3,
    LandscapeLeft = 4,
};

// Sets of orientations, one bit per orientation value.
enum UIInterfaceOrientationMask : unsigned long {
    UIInterfaceOrientationMaskPortrait = 1 << 1,
    UIInterfaceOrientationMaskPortraitUpsideDown = 1 << 2,
    UIInterfaceOrientationMaskLandscapeRight = 1 << 3,
    UIInterfaceOrientationMaskLandscapeLeft = 1 << 4,
    UIInterfaceOrientationMaskLandscape = UIInterfaceOrientationMaskLandscapeLeft | UIInterfaceOrientationMaskLandscapeRight,
    UIInterfaceOrientationMaskAll = UIInterfaceOrientationMaskPortrait | UIInterfaceOrientationMaskPortraitUpsideDown
        | UIInterfaceOrientationMaskLandscape,
    UIInterfaceOrientationMaskAllButUpsideDown = UIInterfaceOrientationMaskPortrait | UIInterfaceOrientationMaskLandscape,
};

// Shifts 1 by the enum's value, so the mask constants must keep to the same numbers:
// LandscapeRight is 3, giving 8, the bit of UIInterfaceOrientationMaskLandscapeRight. Unknown
// gives 1, a bit that not even the All mask (2 + 4 + 8 + 16 = 30) contains.
constexpr unsigned long maskForInterfaceOrientation(UIInterfaceOrientation orientation)
{
    return 1UL << static_cast<long>(orientation);
}

constexpr bool UIInterfaceOrientationIsPortrait(UIInterfaceOrientation orientation)
{
    return orientation == UIInterfaceOrientation::Portrait || orientation == UIInterfaceOrientation::PortraitUpsideDown;
}

constexpr bool UIInterfaceOrientationIsLandscape(UIInterfaceOrientation orientation)
{
    return orientation == UIInterfaceOrientation::LandscapeLeft || orientation == UIInterfaceOrientation::LandscapeRight;
}

enum class UIStatusBarStyle : long {
    Default = 0,
    LightContent = 1,
    // Same value as LightContent, so the two compare equal and cannot both be case labels in one
    // switch.
    BlackTranslucent = 1,
    BlackOpaque = 2,
};
