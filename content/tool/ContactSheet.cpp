/*
 * Gathers picture paths and lays them out as overview images, one per folder. Noted paths wait in
 * a static set behind a mutex; write groups them by folder, loads each built PNG from under root,
 * and paints it scaled with its name onto a canvas. The pictures have to be on disk before write
 * runs, and the first failure to make the directory or write a sheet ends it with -1.
 */
#include "ContactSheet.h"

#include "Canvas.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>

namespace content {

namespace {

std::mutex s_mutex;
// Guarded by s_mutex. A set drops repeated paths and keeps the pictures on a sheet in path order.
std::set<std::string> s_paths;

constexpr int kCell = 150, kPicture = 120, kTitle = 44, kColumns = 8;

void checkerboard(cairo_t* cr, int width, int height)
{
    cairo_set_source_rgb(cr, 0.93, 0.93, 0.95);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.86, 0.86, 0.9);
    // Odd rows start one square further right, which makes the two tones alternate.
    for (int y = 0; y < height; y += 12)
        for (int x = (y / 12) % 2 * 12; x < width; x += 24)
            cairo_rectangle(cr, x, y, 12, 12);
    cairo_fill(cr);
}

} // namespace

void ContactSheet::note(const std::string& path)
{
    std::lock_guard<std::mutex> lock(s_mutex);
    s_paths.insert(path);
}

int ContactSheet::write(const std::string& dir, const std::string& root, std::string& error)
{
    std::map<std::string, std::vector<std::string>> folders;
    {
        // The lock covers only the grouping, so note is not held up while pictures are loaded and
        // drawn.
        std::lock_guard<std::mutex> lock(s_mutex);
        for (const std::string& path : s_paths) {
            size_t slash = path.rfind('/');
            folders[slash == std::string::npos ? "." : path.substr(0, slash)].push_back(path);
        }
    }
    std::error_code code;
    std::filesystem::create_directories(dir, code);
    if (code) {
        error = dir + ": " + code.message();
        return -1;
    }
    int sheets = 0;
    for (const auto& [folder, paths] : folders) {
        int columns = std::min(kColumns, int(paths.size()));
        // Rounds up: 10 pictures give 8 columns and (10 + 7) / 8 = 2 rows; 3 pictures give a sheet
        // 3 columns wide.
        int rows = (int(paths.size()) + columns - 1) / columns;
        Canvas canvas(columns * kCell, kTitle + rows * kCell);
        cairo_t* cr = canvas.context();
        checkerboard(cr, canvas.width(), canvas.height());
        canvas.label(folder, canvas.width() / 2.0, kTitle / 2.0, canvas.width() - 16.0, 24, Colour{1, 1, 1, 1});
        for (size_t i = 0; i < paths.size(); ++i) {
            double cx = (i % columns) * kCell, cy = kTitle + (i / columns) * kCell;
            cairo_surface_t* picture = cairo_image_surface_create_from_png((root + "/" + paths[i]).c_str());
            // A picture that cannot be loaded leaves its cell empty but still titled.
            if (cairo_surface_status(picture) == CAIRO_STATUS_SUCCESS) {
                int w = cairo_image_surface_get_width(picture), h = cairo_image_surface_get_height(picture);
                // Pictures are shrunk but not enlarged: 240 by 60 gets scale 0.5 and is centred as
                // 120 by 30.
                double scale = std::min(1.0, double(kPicture) / std::max(w, h));
                cairo_save(cr);
                cairo_translate(cr, cx + (kCell - w * scale) / 2, cy + 6 + (kPicture - h * scale) / 2);
                cairo_scale(cr, scale, scale);
                cairo_set_source_surface(cr, picture, 0, 0);
                cairo_paint(cr);
                cairo_restore(cr);
            }
            cairo_surface_destroy(picture);
            std::string file = paths[i].substr(paths[i].rfind('/') + 1);
            canvas.label(file.substr(0, file.rfind('.')), cx + kCell / 2.0, cy + kPicture + 16, kCell - 10.0, 16,
                         Colour{1, 1, 1, 1});
        }
        std::string name = folder;
        std::replace(name.begin(), name.end(), '/', '_');
        std::ofstream out(dir + "/" + name + ".png", std::ios::binary | std::ios::trunc);
        out << canvas.png();
        if (!out) {
            error = dir + "/" + name + ".png: cannot be written";
            return -1;
        }
        ++sheets;
    }
    return sheets;
}

} // namespace content
