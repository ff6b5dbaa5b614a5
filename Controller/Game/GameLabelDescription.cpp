/*
 * Draws a row's pictures and one-line texts straight into the current context, with the texts on
 * top where they overlap.
 */
#include "Controller/Game/GameLabelDescription.h"

#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/UIImage.h"

void GameLabelDescription::draw() const
{
    if (title.empty())
        return;
    NSParagraphStyle style;
    style.alignment = alignment;
    style.lineBreakMode = NSLineBreakMode::ByTruncatingTail;
    style.numberOfLines = 1;
    drawInRect_withAttributes(title, frame, TextAttributes { .font = font, .foregroundColor = color, .paragraphStyle = style });
}

void drawGameRowContent(const GameRowImages& images, const std::vector<GameLabelDescription>& labels)
{
    // The map is sorted by name, so names decide which of two overlapping pictures lies on top.
    for (const auto& [name, rect] : images) {
        if (name.empty())
            continue;
        if (auto image = UIImage::imageNamed(name))
            image->drawInRect(rect);
    }
    for (const auto& label : labels)
        label.draw();
}
