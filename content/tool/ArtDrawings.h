#pragma once

#include "ArtKit.h"

#include <cairo.h>

// The item drawings, each into the 100 × 100 unit box of an ArtFrame.
namespace content::art {

// Clothes and hair (ArtClothes.cpp, ArtWear.cpp).
void crown(cairo_t* cr, const ArtItem& item);
void hat(cairo_t* cr, const ArtItem& item);
void cap(cairo_t* cr, const ArtItem& item);
void hair(cairo_t* cr, const ArtItem& item);
void mask(cairo_t* cr, const ArtItem& item);
void dress(cairo_t* cr, const ArtItem& item);
void suit(cairo_t* cr, const ArtItem& item);
void glove(cairo_t* cr, const ArtItem& item);
void cape(cairo_t* cr, const ArtItem& item);
void shoes(cairo_t* cr, const ArtItem& item);
void accessory(cairo_t* cr, const ArtItem& item);
void scarf(cairo_t* cr, const ArtItem& item);
void wand(cairo_t* cr, const ArtItem& item);

// Hands for the finger hints (ArtHands.cpp).
void hand(cairo_t* cr, const ArtItem& item);
void fingertip(cairo_t* cr, const ArtItem& item);
void pinchhand(cairo_t* cr, const ArtItem& item);
void palm(cairo_t* cr, const ArtItem& item);
void forearm(cairo_t* cr, const ArtItem& item);
void basket(cairo_t* cr, const ArtItem& item);
void paint(cairo_t* cr, const ArtItem& item);

// Make-up and faces (ArtMakeup.cpp).
void eyeshadow(cairo_t* cr, const ArtItem& item);
void blush(cairo_t* cr, const ArtItem& item);
void lipstick(cairo_t* cr, const ArtItem& item);
void eyebrow(cairo_t* cr, const ArtItem& item);
void funnyface(cairo_t* cr, const ArtItem& item);
void expression(cairo_t* cr, const ArtItem& item);
void makeuptool(cairo_t* cr, const ArtItem& item);
void freckles(cairo_t* cr, const ArtItem& item);
void sponge(cairo_t* cr, const ArtItem& item);
void eraser(cairo_t* cr, const ArtItem& item);
void facepart(cairo_t* cr, const ArtItem& item);
void frame(cairo_t* cr, const ArtItem& item);
void swatch(cairo_t* cr, const ArtItem& item);

// Stickers and cards (ArtStickers.cpp).
void sticker(cairo_t* cr, const ArtItem& item);
void blossom(cairo_t* cr, const ArtItem& item);
void gemstone(cairo_t* cr, const ArtItem& item);
void lace(cairo_t* cr, const ArtItem& item);
void postmark(cairo_t* cr, const ArtItem& item);
void card(cairo_t* cr, const ArtItem& item);
void photo(cairo_t* cr, const ArtItem& item);

// Nails (ArtNails.cpp).
void nailcolor(cairo_t* cr, const ArtItem& item);
void glitter(cairo_t* cr, const ArtItem& item);
void nailpattern(cairo_t* cr, const ArtItem& item);
void naildesign(cairo_t* cr, const ArtItem& item);
void nailstyle(cairo_t* cr, const ArtItem& item);
void nailgloss(cairo_t* cr, const ArtItem& item);
void nailring(cairo_t* cr, const ArtItem& item);
void polish(cairo_t* cr, const ArtItem& item);
void bracelet(cairo_t* cr, const ArtItem& item);

// Music stage, guitars and rooms (ArtStage.cpp, ArtRoom.cpp).
void guitar(cairo_t* cr, const ArtItem& item);
void guitarhead(cairo_t* cr, const ArtItem& item);
void guitarstar(cairo_t* cr, const ArtItem& item);
void pen(cairo_t* cr, const ArtItem& item);
void cleaner(cairo_t* cr, const ArtItem& item);
void pet(cairo_t* cr, const ArtItem& item);
void npc(cairo_t* cr, const ArtItem& item);
void stage(cairo_t* cr, const ArtItem& item);
void particle(cairo_t* cr, const ArtItem& item);
void stageeffect(cairo_t* cr, const ArtItem& item);
void musicnote(cairo_t* cr, const ArtItem& item);
void bomb(cairo_t* cr, const ArtItem& item);
void candy(cairo_t* cr, const ArtItem& item);
void furniture(cairo_t* cr, const ArtItem& item);
void wallpaper(cairo_t* cr, const ArtItem& item);
void floor(cairo_t* cr, const ArtItem& item);
void craft(cairo_t* cr, const ArtItem& item);

// The places of the hub map, one per game number (ArtHub.cpp).
void hubarea(cairo_t* cr, const ArtItem& item);

// The photo dialog and the lock badge (ArtDialog.cpp).
void photoframe(cairo_t* cr, const ArtItem& item);
void camerabutton(cairo_t* cr, const ArtItem& item);
void sharebutton(cairo_t* cr, const ArtItem& item);
void savebutton(cairo_t* cr, const ArtItem& item);
void closebutton(cairo_t* cr, const ArtItem& item);
void skipbutton(cairo_t* cr, const ArtItem& item);
void padlock(cairo_t* cr, const ArtItem& item);
void giftbox(cairo_t* cr, const ArtItem& item);

// The corner, menu, photo and info buttons and the app's badge (ArtButtons.cpp).
void homebutton(cairo_t* cr, const ArtItem& item);
void nextbutton(cairo_t* cr, const ArtItem& item);
void photobutton(cairo_t* cr, const ArtItem& item);
void musicbutton(cairo_t* cr, const ArtItem& item);
void ratebutton(cairo_t* cr, const ArtItem& item);
void moregamebutton(cairo_t* cr, const ArtItem& item);
void crownbutton(cairo_t* cr, const ArtItem& item);
void forparentsbutton(cairo_t* cr, const ArtItem& item);
void emailbutton(cairo_t* cr, const ArtItem& item);
void contestbutton(cairo_t* cr, const ArtItem& item);
void likebutton(cairo_t* cr, const ArtItem& item);
void appicon(cairo_t* cr, const ArtItem& item);

// Tab and item pictures without an item of their own (ArtTabs.cpp): a face with no make-up on it,
// make-your-own (a brush and a pencil) and a small framed landscape (backgrounds).
void bareface(cairo_t* cr, const ArtItem& item);
void diy(cairo_t* cr, const ArtItem& item);
void landscape(cairo_t* cr, const ArtItem& item);

// Scenes and marks (ArtWorld.cpp): the princess's world with her castle, and the maker's badge.
void world(cairo_t* cr, const ArtItem& item);
void makerlogo(cairo_t* cr, const ArtItem& item);

} // namespace content::art
