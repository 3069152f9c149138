/*
 * Turns a category, a number range and two path rules into rows for the row list. The rules are
 * small functions of the row number, so one call can write a whole category. Copies and edits look
 * rows up by key in the same list, so a row must be written before it is copied or changed.
 */
#include "game/config/items/TemplateRowWriter.h"

#include "game/config/items/ItemPath.h"

#include "engine/base/Log.h"

#include <memory>

// Both ends are included, and a `first` above `last` writes nothing. The key and both paths
// replace whatever `usual` holds.
void TemplateRowWriter::rows(const std::string& category, int first, int last, const ScrollItemTemplate& usual,
                             const PathRule& icon, const PathRule& image) {
    for (int number = first; number <= last; ++number) {
        auto row = std::make_unique<ScrollItemTemplate>(usual);
        row->key = key(category, number);
        row->iconPath = icon ? icon(number) : std::string();
        row->imagePath = image ? image(number) : std::string();
        m_rows.add(std::move(row));
    }
}

// Sets no flags itself: what marks a none row must be in `usual` or follow in an edit.
void TemplateRowWriter::noneRow(const std::string& category, const ScrollItemTemplate& usual,
                                const std::string& imagePath) {
    rows(category, 1, 1, usual, same(ItemPath::CANCEL), same(imagePath));
}

// Copies take the source's present values, so later edits of `from` do not reach `to`. A missing
// number is logged and the rest are still copied.
void TemplateRowWriter::copyRows(const std::string& from, const std::string& to, int first, int last) {
    for (int number = first; number <= last; ++number) {
        const ScrollItemTemplate* source = m_rows.find(key(from, number));
        if (!source) {
            engine::Log::error("ScrollItemTemplate", "no row %s to copy", key(from, number).c_str());
            continue;
        }
        auto row = std::make_unique<ScrollItemTemplate>(*source);
        row->key = key(to, number);
        m_rows.add(std::move(row));
    }
}

void TemplateRowWriter::edit(const std::string& rowKey, const Change& change) {
    ScrollItemTemplate* row = m_rows.find(rowKey);
    if (!row) {
        engine::Log::error("ScrollItemTemplate", "no row %s to change", rowKey.c_str());
        return;
    }
    change(*row);
}

void TemplateRowWriter::edit(const std::string& category, std::initializer_list<int> numbers, const Change& change) {
    for (int number : numbers) edit(key(category, number), change);
}

void TemplateRowWriter::intC(const std::string& category, std::initializer_list<std::pair<int, int>> values) {
    for (const auto& [number, value] : values) {
        // A plain local is captured because older compilers reject a structured binding in a
        // capture list.
        const int intC = value;
        edit(key(category, number), [intC](ScrollItemTemplate& row) { row.intC = intC; });
    }
}

std::string TemplateRowWriter::key(const std::string& category, int number) {
    return category + "_" + ItemPath::number3(number);
}

// With shift -1, row 2 gets file 001.
TemplateRowWriter::PathRule TemplateRowWriter::numbered(const std::string& folder, int shift,
                                                        const std::string& suffix) {
    return [folder, shift, suffix](int number) { return ItemPath::picture(folder, number + shift, suffix.c_str()); };
}

TemplateRowWriter::PathRule TemplateRowWriter::listed(const std::string& folder, std::vector<std::string> words,
                                                      const std::string& suffix) {
    // The captures are copies, as the rule outlives this call. A number outside the list gives an
    // empty path, not the bare folder and suffix.
    return [folder, words = std::move(words), suffix](int number) {
        const bool known = number >= 1 && number <= static_cast<int>(words.size());
        return known ? folder + words[number - 1] + suffix : std::string();
    };
}

TemplateRowWriter::PathRule TemplateRowWriter::same(const std::string& path) {
    return [path](int) { return path; };
}
