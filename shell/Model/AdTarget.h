#pragma once

#include <string>

// What the two kinds of ads share when they are tapped: addresses made safe
// to send and the web page an ad opens.

// Bytes an address may not hold as they are (blanks, controls, non-ASCII,
// quotes and angle brackets) escaped as UTF-8.
std::string escapedAdAddress(const std::string& address);

// Pushes the activity web page on the app's navigation controller with the
// address and title; an address of the app's own scheme opens nothing.
void openAdWebPage(const std::string& address, const std::string& title);
