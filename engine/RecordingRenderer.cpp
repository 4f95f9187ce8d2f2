/*
 * Copies each draw call into a list of records that can be searched once the frame is drawn.
 * setScissor keeps the current clip, and both draw methods stamp it on the record they append, so
 * a scissor change affects later draws only. The finders scan in draw order and return pointers
 * into the list, valid only until the next draw call or clear.
 */
#include "RecordingRenderer.h"

#include <algorithm>

namespace engine {

// Starting from the first corner, not from zero, keeps the origin out of boxes that lie away from
// it. Corners (0,0), (3,4), (-1,7), (-4,3) give x -4, y 0, width 7, height 7.
Rect DrawRecord::bounds() const
{
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Point& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

void RecordingRenderer::beginFrame() { clear(); }

// Leaves the current scissor in force, so a clip still on when a frame begins marks that frame's
// records too.
void RecordingRenderer::clear()
{
    _records.clear();
    _scissorChanges.clear();
}

void RecordingRenderer::drawQuad(const QuadCommand& command)
{
    DrawRecord record;
    switch (command.kind) {
    case QuadKind::SPRITE: record.kind = DrawRecord::Kind::SPRITE; break;
    case QuadKind::TEXT: record.kind = DrawRecord::Kind::TEXT; break;
    case QuadKind::PARTICLES: record.kind = DrawRecord::Kind::PARTICLES; break;
    }
    record.node = command.node;
    record.frameName.assign(command.frameName);
    record.textureName.assign(command.textureName);
    record.text.assign(command.text);
    std::copy(command.corners, command.corners + 4, record.corners);
    record.color = command.color;
    record.opacity = command.opacity;
    record.greyScale = command.greyScale;
    record.scissorEnabled = _scissorEnabled;
    record.scissor = _scissorEnabled ? _scissor : Rect();
    _records.push_back(record);
}

void RecordingRenderer::drawColorRect(const ColorRectCommand& command)
{
    DrawRecord record;
    record.kind = DrawRecord::Kind::COLOR_RECT;
    record.node = command.node;
    std::copy(command.corners, command.corners + 4, record.corners);
    record.color = Color3B(command.color.r, command.color.g, command.color.b);
    // The colour's alpha becomes the opacity; names and text stay empty, so findByFrame and
    // findByText pass over these records.
    record.opacity = command.color.a;
    record.scissorEnabled = _scissorEnabled;
    record.scissor = _scissorEnabled ? _scissor : Rect();
    _records.push_back(record);
}

void RecordingRenderer::setScissor(bool enabled, const Rect& rect)
{
    _scissorEnabled = enabled;
    _scissor = enabled ? rect : Rect();
    _scissorChanges.emplace_back(enabled, _scissor);
}

const DrawRecord* RecordingRenderer::findByFrame(const std::string& name) const
{
    for (const DrawRecord& r : _records)
        if (!r.frameName.empty() && r.frameName == name) return &r;
    return nullptr;
}

const DrawRecord* RecordingRenderer::findByText(const std::string& text) const
{
    for (const DrawRecord& r : _records)
        if (r.kind == DrawRecord::Kind::TEXT && r.text == text) return &r;
    return nullptr;
}

const DrawRecord* RecordingRenderer::findByNode(const Node* node) const
{
    for (const DrawRecord& r : _records)
        if (r.node == node) return &r;
    return nullptr;
}

// An empty name matches here, unlike in findByFrame: it counts the records without a frame name.
std::size_t RecordingRenderer::countFrame(const std::string& name) const
{
    return static_cast<std::size_t>(
        std::count_if(_records.begin(), _records.end(), [&](const DrawRecord& r) { return r.frameName == name; }));
}

} // namespace engine
