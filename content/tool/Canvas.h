#pragma once

#include "Colour.h"
#include "Shape.h"

#include <cairo.h>

#include <string>

namespace content {

// A transparent Cairo picture with the drawing steps the placeholder art is made of.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* context() { return m_cr; }
    cairo_surface_t* surface() { return m_surface; }
    int width() const { return m_width; }
    int height() const { return m_height; }

    void setSource(const Colour& colour);
    // A filled shape, shaded from lighter at the top to darker at the bottom, with a darker
    // outline kept inside the box; shine adds a soft highlight over its upper half.
    void body(Shape_e shape, double x, double y, double w, double h, const Colour& fill, bool shine = false,
              double outline = -1);
    // Text centred on (cx, cy), as large as fits into maxW × maxH, dark or light so that it
    // reads on the colour under it, with an outline of the other tone.
    // Text with words in it (two Latin letters in a row) marks the canvas as carrying words.
    void label(const std::string& text, double cx, double cy, double maxW, double maxH, const Colour& under);
    // The same for a maker's caption (a placeholder's own name), which is no word of the game.
    void caption(const std::string& text, double cx, double cy, double maxW, double maxH, const Colour& under);
    bool hasWords() const { return m_words; }

    std::string png() const;

private:
    int m_width;
    int m_height;
    cairo_surface_t* m_surface;
    cairo_t* m_cr;
    bool m_words = false;
};

} // namespace content
