#pragma once

#include <QFont>
#include <QString>

#include <cstdint>

class QWidget;

// A label font as the settings keep it: a face name, a size in whole points, bold and italic.
struct LayerFont {
    QString face;
    uint32_t points = 0;
    bool bold = false;
    bool italic = false;
};

// The longest face name a font choice starts from, in UTF-16 units; longer names are cut.
inline constexpr int kMaxFaceChars = 31;

// The character height of `points` at `dotsPerInch` as a negative pixel count, rounded:
// -11 for 8 points at 96 dots per inch.
int LogFontHeight(int points, int dotsPerInch);

// The font the font dialog opens on: the face (cut to kMaxFaceChars), the size that the
// character height of LogFontHeight shows in whole points (so an unchanged choice keeps its
// size), weight 700 when bold and 400 otherwise, italic. A size of 0 leaves the default size.
QFont FontForDialog(const LayerFont& font, int dotsPerInch);

// A family name without the "[foundry]" tag that tells apart families offered by several
// foundries: "URW Gothic" for "URW Gothic [UKWN]".
QString PlainFamily(const QString& family);

// What a font chosen in the dialog stores: its family without a foundry tag, its size in tenths of
// a point with the fraction of a point dropped (8.5 points store 8), bold exactly at weight 700
// (semibold and black are not bold), italic for any slanted style.
LayerFont LayerFontOf(const QFont& chosen, int dotsPerInch);

// Runs the font dialog on `font` at the resolution of `parent`'s screen, offering only what is
// stored: family, size, bold and italic. True with `font` replaced by the choice (the stored
// face kept when the family was left as the dialog opened), false and unchanged when
// cancelled.
bool PickFont(QWidget* parent, LayerFont& font);
