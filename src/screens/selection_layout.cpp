#include "screens/selection_layout.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/canvas.hpp"
#include "platform/engine/rect_transform.hpp"
#include "platform/engine/transform.hpp"

namespace aq {

namespace {

// Using one point as anchor and pivot, with no offset, pins the block's edge there at any scale.
// Values are compared first, so the per-frame call writes only changes.
void Put(RectTransform* block, Vector2 anchor, float scale) {
    if (block->anchorMin() != anchor || block->anchorMax() != anchor) {
        block->SetAnchors(anchor, anchor);
    }
    if (block->pivot() != anchor) {
        block->SetPivot(anchor);
    }
    if (block->anchoredPosition() != Vector2{}) {
        block->SetAnchoredPosition({});
    }
    const Vector3 s{scale, scale, 1.0f};
    if (block->transform()->localScale() != s) {
        block->transform()->SetLocalScale(s);
    }
}

}  // namespace

void SelectionLayout::Widen(Vector2 size, Vector2 rows) {
    if (!buttonsFrame || !(columnWidth > 0.0f) || widenedFor_ == size) {
        return;
    }
    if (!designGrid_) {
        designGrid_ = gridBlock->sizeDelta();
        designFrame_ = buttonsFrame->sizeDelta();
    }
    const Vector2 grid = *designGrid_;
    if (!(size.x > 0.0f && size.y > rows.y && grid.x > 0.0f && grid.y > 0.0f)) {
        return;  // not laid out yet
    }
    widenedFor_ = size;
    // The scale the grid block stands at one above the other, which only its height limits
    // once it is wide enough; the width that leaves, in whole columns.
    const float scale = std::min(1.0f, (size.y - rows.y) / grid.y);
    const float room = scale > 0.0f ? size.x / scale - grid.x : 0.0f;
    const float extra = room >= columnWidth ? std::floor(room / columnWidth) * columnWidth : 0.0f;
    const Vector2 wideGrid{grid.x + extra, grid.y};
    const Vector2 wideFrame{designFrame_.x + extra, designFrame_.y};
    if (gridBlock->sizeDelta() != wideGrid) {
        gridBlock->SetSizeDelta(wideGrid);
    }
    if (buttonsFrame->sizeDelta() != wideFrame) {
        buttonsFrame->SetSizeDelta(wideFrame);
    }
}

void SelectionLayout::Apply() {
    if (!safeArea || !gridBlock || !rowsBlock) {
        return;
    }
    const Transform* parent = safeArea->transform()->parent();
    FitToSafeArea(*safeArea, parent ? parent->lossyScale().y : 1.0f);
    const Vector2 size = safeArea->sizeDelta();

    Widen(size, rowsBlock->sizeDelta());
    const Vector2 grid = gridBlock->sizeDelta();
    const Vector2 rows = rowsBlock->sizeDelta();
    if (!(grid.x > 0.0f && grid.y > 0.0f && rows.x > 0.0f && rows.y > 0.0f)) {
        return;
    }
    // One above the other: the rows at full size, the grid in what is left.
    const float across = size.x / std::max(grid.x, rows.x);
    const float stacked = std::min({1.0f, across, (size.y - rows.y) / grid.y});
    // Side by side: the grid at most 60% of the width, the rows in the rest.
    const float gridBeside = std::min({1.0f, size.y / grid.y, 0.6f * size.x / grid.x});
    const float rowsBeside =
        std::min({1.0f, (size.x - gridBeside * grid.x) / rows.x, size.y / rows.y});
    if (stacked >= gridBeside) {
        Put(gridBlock, {0.5f, 1.0f}, std::max(stacked, 0.0f));
        Put(rowsBlock, {0.5f, 0.0f}, std::min(1.0f, size.x / rows.x));
    } else {
        Put(gridBlock, {0.0f, 0.5f}, gridBeside);
        Put(rowsBlock, {1.0f, 0.5f}, std::max(rowsBeside, 0.0f));
    }
}

}  // namespace aq
