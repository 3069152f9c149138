#pragma once

#include "game/config/items/ItemRowList.h"
#include "game/config/items/ScrollItemTemplate.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

// Writes template rows into a row list: a category's rows from its usual values and path rules, then the
// rows that depart from them.
class TemplateRowWriter {
public:
    // A path from the key's number.
    using PathRule = std::function<std::string(int number)>;
    using Change = std::function<void(ScrollItemTemplate& row)>;

    explicit TemplateRowWriter(ItemRowList<ScrollItemTemplate>& rows) : m_rows(rows) {}

    // Rows `first` to `last` of the category ("P004_patter"), each a copy of `usual` with the paths that the
    // rules give for its number. A rule left empty leaves the path empty.
    void rows(const std::string& category, int first, int last, const ScrollItemTemplate& usual,
              const PathRule& icon, const PathRule& image = {});
    // Row 001 of the category with the cancel picture as its icon.
    void noneRow(const std::string& category, const ScrollItemTemplate& usual, const std::string& imagePath);
    // Copies of the rows `first` to `last` of `from` under the keys of `to`.
    void copyRows(const std::string& from, const std::string& to, int first, int last);

    // Changes a row written before; a key without a row is logged.
    void edit(const std::string& key, const Change& change);
    void edit(const std::string& category, std::initializer_list<int> numbers, const Change& change);
    // Sets `intC` of the rows by number: {{3, 4}, {6, 4}}.
    void intC(const std::string& category, std::initializer_list<std::pair<int, int>> values);

    // The key of a category's row: "P004_style" and 3 -> "P004_style_003".
    static std::string key(const std::string& category, int number);

    // The folder, the number plus `shift` in three digits, and the suffix.
    static PathRule numbered(const std::string& folder, int shift = 0, const std::string& suffix = ".png");
    // The folder, the word of the number (the first word for number 1), and the suffix.
    static PathRule listed(const std::string& folder, std::vector<std::string> words,
                           const std::string& suffix = ".png");
    // The same path on every row.
    static PathRule same(const std::string& path);

private:
    ItemRowList<ScrollItemTemplate>& m_rows;
};
