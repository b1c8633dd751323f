// The edges of the flat map. Its last column lies beside its first across the
// antimeridian, and its top and bottom rows are the poles; whenever the map is
// cut at 180 degrees, or drawn to the screen's edge, these pixels meet, so a
// colour that does not continue there shows as a line.
//
// edgeReport / assertSeamless measure that (the data tests measure the same);
// repairNorthEastCorner mends the one flaw of the source day map.

// Rows (or columns) are compared in bands of this many pixels; the measure of
// a band is the mean over its pixels of the largest channel difference.
export const EDGE_BAND = 32;
// An edge stands out when its measure exceeds that of the lines just inside
// the map at the same place, times EDGE_SCALE, by more than EDGE_LIMIT. Seen
// there: up to 12 where the source day map's texture changes across the
// antimeridian (a mosaic edge in the East Siberian Sea, no line); 42 to 62 for
// its bright north-east corner, 190 for a line along the bottom row.
export const EDGE_SCALE = 1.5;
export const EDGE_LIMIT = 20;

function channelDifference(data, a, b) {
  return Math.max(Math.abs(data[a] - data[b]), Math.abs(data[a + 1] - data[b + 1]), Math.abs(data[a + 2] - data[b + 2]));
}

// Band measure of columns xa and xb over rows y0 .. y0 + EDGE_BAND.
function columnBand(image, xa, xb, y0) {
  const { width, height, data } = image;
  const y1 = Math.min(height, y0 + EDGE_BAND);
  let sum = 0;
  for (let y = y0; y < y1; y++) sum += channelDifference(data, 4 * (y * width + xa), 4 * (y * width + xb));
  return sum / (y1 - y0);
}

// Band measure of rows ya and yb over columns x0 .. x0 + EDGE_BAND.
function rowBand(image, ya, yb, x0) {
  const { width, data } = image;
  const x1 = Math.min(width, x0 + EDGE_BAND);
  let sum = 0;
  for (let x = x0; x < x1; x++) sum += channelDifference(data, 4 * (ya * width + x), 4 * (yb * width + x));
  return sum / (x1 - x0);
}

// How far each edge of a map stands out (worst band: { excess, at } with at
// the band's first row or column):
//   seam         last column against the first (across the antimeridian)
//   lastColumn   last column against the one before it
//   firstColumn  first column against the one after it
//   topRow, bottomRow  each pole row against the row next to it
// The lines just inside are columns 1-2, 2-3, W-4 - W-3, W-3 - W-2, and the
// two pairs of rows next to each pole row.
export function edgeReport(image) {
  const { width: w, height: h } = image;
  const report = {};
  const note = (edge, value, inside, at) => {
    const excess = value - EDGE_SCALE * inside;
    if (!report[edge] || excess > report[edge].excess) report[edge] = { excess, at };
  };
  for (let y0 = 0; y0 < h; y0 += EDGE_BAND) {
    const inside = Math.max(...[[1, 2], [2, 3], [w - 4, w - 3], [w - 3, w - 2]].map(([a, b]) => columnBand(image, a, b, y0)));
    note('seam', columnBand(image, w - 1, 0, y0), inside, y0);
    note('lastColumn', columnBand(image, w - 1, w - 2, y0), inside, y0);
    note('firstColumn', columnBand(image, 0, 1, y0), inside, y0);
  }
  for (let x0 = 0; x0 < w; x0 += EDGE_BAND) {
    note('topRow', rowBand(image, 0, 1, x0), Math.max(rowBand(image, 1, 2, x0), rowBand(image, 2, 3, x0)), x0);
    note('bottomRow', rowBand(image, h - 1, h - 2, x0), Math.max(rowBand(image, h - 2, h - 3, x0), rowBand(image, h - 3, h - 4, x0)), x0);
  }
  return report;
}

// Throws unless the map continues across every edge. `lineAlongSeam`: a line
// of the map runs along the antimeridian (the time-zone map's date line), so
// its edge columns differ from their neighbours by design; they must still
// match each other.
export function assertSeamless(name, image, { lineAlongSeam = false } = {}) {
  const report = edgeReport(image);
  const checked = Object.keys(report).filter((edge) => !lineAlongSeam || !/Column$/.test(edge));
  const text = checked.map((edge) => `${edge} ${report[edge].excess.toFixed(1)}`).join(', ');
  const bad = checked.filter((edge) => report[edge].excess > EDGE_LIMIT);
  if (bad.length) {
    const where = bad.map((edge) => `${edge} at ${report[edge].at}`).join(', ');
    throw new Error(`${name}: a line along the map's edge (${where}; limit ${EDGE_LIMIT}): ${text}`);
  }
  return `${name} edges (how far each stands out, limit ${EDGE_LIMIT}): ${text}`;
}

function luma(data, k) {
  return 0.299 * data[k] + 0.587 * data[k + 1] + 0.114 * data[k + 2];
}

// The source day map has a bright wedge in its north-east corner: its last
// columns grow brighter towards the right edge (43 columns in row 1, 2 by
// row 24, 1 down to row 73, about 83.5 N), and a little of it spills over
// into its first three columns, while the same place a few columns further on
// either side is dark sea ice. Row by row from row 1, the runs of edge columns
// brighter (by more than `threshold` in luma) than columns 4 to 7, with
// `margin` columns more, are replaced by a straight blend across the seam
// between the pixels beside them. The repair ends at the first row whose last
// column is not brighter. The top row is brighter than the row below over its
// eastern third; as every pixel of it is the North Pole, it takes the colours
// of the row below.
// Changes the image in place; returns { lastRow, widest }.
export function repairNorthEastCorner(image, { threshold = 10, margin = 1, maxRun = 256 } = {}) {
  const { width, height, data } = image;
  const REFERENCE = [4, 8];
  let lastRow = 0;
  let widest = 0;
  for (let y = 1; y < height; y++) {
    const row = 4 * y * width;
    const bright = (x) => luma(data, row + 4 * x) > reference + threshold;
    let reference = 0;
    for (let x = REFERENCE[0]; x < REFERENCE[1]; x++) reference += luma(data, row + 4 * x) / (REFERENCE[1] - REFERENCE[0]);
    let right = 0;
    while (right < maxRun && bright(width - 1 - right)) right++;
    if (right === 0) break;
    if (right === maxRun) throw new Error(`day map row ${y}: the bright run at the right edge is wider than ${maxRun} columns`);
    let left = 0;
    while (left < REFERENCE[0] && bright(left)) left++;
    // Blend from pixel `from` (in the last columns) to pixel `to` (in the
    // first columns, counted past the right edge).
    const from = width - 1 - right - margin;
    const to = width + (left > 0 ? Math.min(left + margin, REFERENCE[0]) : 0);
    const a = row + 4 * from;
    const b = row + 4 * (to - width);
    const mixed = [];
    for (let x = from + 1; x < to; x++) {
      const t = (x - from) / (to - from);
      mixed.push([0, 1, 2].map((c) => Math.round(data[a + c] * (1 - t) + data[b + c] * t)));
    }
    mixed.forEach((rgb, k) => rgb.forEach((v, c) => (data[row + 4 * ((from + 1 + k) % width) + c] = v)));
    lastRow = y;
    widest = Math.max(widest, right);
  }
  data.copyWithin(0, 4 * width, 8 * width);
  return { lastRow, widest };
}
