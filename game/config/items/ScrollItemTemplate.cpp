/*
 * Gives ItemTableBuilder a fill function that sends one writer through the groups in turn. Rows
 * reach the list in call order, and a group can copy or edit only rows that are in the list by
 * then.
 */
#include "game/config/items/ScrollItemTemplate.h"

#include "game/config/items/ItemTableBuilder.h"
#include "game/config/items/TemplateRowWriter.h"
#include "game/config/items/TemplateRows.h"

namespace {

void fill(ItemRowList<ScrollItemTemplate>& rows) {
    TemplateRowWriter writer(rows);
    TemplateRows::addP004(writer);
    TemplateRows::addP011(writer);
    TemplateRows::addP012(writer);
    TemplateRows::addP002(writer);
    TemplateRows::addP003(writer);
    TemplateRows::addP005(writer);
    TemplateRows::addP006(writer);
    TemplateRows::addP007(writer);
    TemplateRows::addP010(writer);
    TemplateRows::addP004Deco(writer);
    TemplateRows::addP001(writer);
    TemplateRows::addP004Particle(writer);
}

} // namespace

void ScrollItemTemplate::InitData() { ItemTableBuilder<ScrollItemTemplate>::initData("ScrollItemTemplate", &fill); }
