/*
 * Fills the version and channel markers into the about page's HTML; the base page reads the file
 * and calls filledIn before it loads the text.
 */
#include "Controller/Personal/Setting/AboutUSViewController.h"

#include "platform/foundation/NSBundle.h"

namespace {

void replaceAll(std::string& text, const std::string& marker, const std::string& replacement)
{
    // Searching resumes after the inserted text, so a replacement is not scanned again; marker
    // must not be empty, or the loop would not end.
    for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + replacement.size()))
        text.replace(at, marker.size(), replacement);
}

} // namespace

AboutUSViewController::AboutUSViewController()
    : InformationPageViewController({ "关于我们", "应用设置/关于我们", "about_mes" })
{
}

std::string AboutUSViewController::filledAboutText(std::string html, const std::string& shortVersion)
{
    if (html.empty())
        return html;
    replaceAll(html, "version****", shortVersion.empty() ? "" : "orvik " + shortVersion);
    replaceAll(html, "channel****", "");
    return html;
}

std::string AboutUSViewController::filledIn(std::string html) const
{
    return filledAboutText(std::move(html), NSBundle::mainBundle()->shortVersionString());
}
