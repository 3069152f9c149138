#pragma once

class TemplateRowWriter;

// The rows of the item template table, group by group. The table builds them in this order: P004 without
// "P004_deco" and "P004_particle", P011, P012, P002, P003, P005, P006, P007, P010, "P004_deco", P001 and
// last "P004_particle".
class TemplateRows {
public:
    static void addP004(TemplateRowWriter& w);
    static void addP011(TemplateRowWriter& w);
    static void addP012(TemplateRowWriter& w);
    static void addP002(TemplateRowWriter& w);
    static void addP003(TemplateRowWriter& w);
    static void addP005(TemplateRowWriter& w);
    static void addP006(TemplateRowWriter& w);
    static void addP007(TemplateRowWriter& w);
    static void addP010(TemplateRowWriter& w);
    static void addP004Deco(TemplateRowWriter& w);
    static void addP001(TemplateRowWriter& w);
    static void addP004Particle(TemplateRowWriter& w);
};
