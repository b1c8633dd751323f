// Raster helpers for the shipped world maps.
//
// Map geometry used everywhere: equirectangular (plate carrée), width spans
// 360 degrees eastward from longitude -180 at the left edge of column 0,
// height spans 180 degrees southward from latitude +90 at the top edge of row 0.
// Pixel (i, j) therefore has its centre at
//   lon = -180 + (i + 0.5) * 360 / width,  lat = 90 - (j + 0.5) * 180 / height.

export const MAP_WIDTH = 4096;
export const MAP_HEIGHT = 2048;

export function lonToX(lon, width) {
  return ((lon + 180) / 360) * width;
}

export function latToY(lat, height) {
  return ((90 - lat) / 180) * height;
}

export function pixelLon(i, width) {
  return -180 + ((i + 0.5) * 360) / width;
}

export function pixelLat(j, height) {
  return 90 - ((j + 0.5) * 180) / height;
}

export function clamp01(v) {
  return v < 0 ? 0 : v > 1 ? 1 : v;
}

export function smoothstep(e0, e1, x) {
  const t = clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}

// Makes the longitudes of a ring or line continuous: whenever two
// consecutive points are more than 180 degrees apart, the rest of the
// line is shifted by a whole turn. Returns a new array of [lon, lat].
export function unwrapLongitudes(points) {
  const out = [];
  let shift = 0;
  let prev = null;
  for (const [lon, lat] of points) {
    if (prev !== null) {
      const d = lon + shift - prev;
      if (d > 180) shift -= 360;
      else if (d < -180) shift += 360;
    }
    const ulon = lon + shift;
    out.push([ulon, lat]);
    prev = ulon;
  }
  return out;
}

// Turns a spherical ring (as in world-atlas: polygons may cross the
// antimeridian and a ring may go round a pole) into planar rings in pixel
// coordinates that an even-odd scanline fill paints correctly on the map.
export function ringToPlanar(ring, width, height) {
  const u = unwrapLongitudes(ring);
  const first = u[0];
  const last = u[u.length - 1];
  const turn = Math.round((last[0] - first[0]) / 360);
  if (turn !== 0) {
    // The ring goes round a pole: close it along the pole line.
    let latSum = 0;
    for (const p of u) latSum += p[1];
    const poleLat = latSum < 0 ? -90 : 90;
    u.push([last[0], poleLat], [first[0], poleLat]);
  }
  const planar = [];
  // Copies one turn west and east so that parts past +-180 land on the map.
  for (const k of [-1, 0, 1]) {
    let minLon = Infinity;
    let maxLon = -Infinity;
    for (const p of u) {
      const lon = p[0] + 360 * k;
      if (lon < minLon) minLon = lon;
      if (lon > maxLon) maxLon = lon;
    }
    if (maxLon <= -180 || minLon >= 180) continue;
    planar.push(u.map(([lon, lat]) => [lonToX(lon + 360 * k, width), latToY(lat, height)]));
  }
  return planar;
}

// Calls onScanline(s, xs) for every sub-scanline s (sample y = (s + 0.5) / sub)
// that crosses the planar rings, with the sorted x of the crossings; pairs
// (xs[0], xs[1]), (xs[2], xs[3]), ... are inside by the even-odd rule.
export function scanRings(rings, height, sub, onScanline) {
  const scanCount = height * sub;
  const buckets = new Map();
  let first = Infinity;
  let last = -Infinity;
  for (const ring of rings) {
    const n = ring.length;
    for (let k = 0; k < n; k++) {
      let [x0, y0] = ring[k];
      let [x1, y1] = ring[(k + 1) % n];
      if (y0 === y1) continue;
      if (y0 > y1) {
        [x0, y0, x1, y1] = [x1, y1, x0, y0];
      }
      // The edge covers y0 <= y < y1.
      let s = Math.ceil(y0 * sub - 0.5);
      if (s < 0) s = 0;
      if (s >= scanCount || (s + 0.5) / sub >= y1) continue;
      const edge = { x0, y0, y1, dxdy: (x1 - x0) / (y1 - y0) };
      if (!buckets.has(s)) buckets.set(s, []);
      buckets.get(s).push(edge);
      if (s < first) first = s;
      const end = Math.min(scanCount - 1, Math.ceil(y1 * sub - 0.5) - 1);
      if (end > last) last = end;
    }
  }
  let active = [];
  const xs = [];
  for (let s = first; s <= last; s++) {
    const y = (s + 0.5) / sub;
    const added = buckets.get(s);
    if (added) active = active.concat(added);
    active = active.filter((e) => y < e.y1);
    xs.length = 0;
    for (const e of active) xs.push(e.x0 + (y - e.y0) * e.dxdy);
    xs.sort((a, b) => a - b);
    onScanline(s, xs);
  }
}

// Even-odd fill of planar rings (pixel coordinates) with `sub` sub-scanlines
// per row and exact horizontal coverage. Returns coverage in [0, 1] per
// pixel as a Float32Array of width * height.
export function fillRings(rings, width, height, sub = 4) {
  const acc = new Float64Array(width * height);
  const diff = new Float64Array(width + 1);
  const weight = 1 / sub;
  scanRings(rings, height, sub, (s, xs) => {
    const row = Math.floor(s / sub) * width;
    diff.fill(0);
    for (let k = 0; k + 1 < xs.length; k += 2) {
      let xa = xs[k];
      let xb = xs[k + 1];
      if (xa < 0) xa = 0;
      if (xb > width) xb = width;
      if (xb <= xa) continue;
      const ia = Math.floor(xa);
      const ib = Math.floor(xb);
      if (ia === ib) {
        acc[row + ia] += (xb - xa) * weight;
        continue;
      }
      acc[row + ia] += (ia + 1 - xa) * weight;
      diff[ia + 1] += weight;
      diff[ib] -= weight;
      if (ib < width) acc[row + ib] += (xb - ib) * weight;
    }
    let run = 0;
    for (let i = 0; i < width; i++) {
      run += diff[i];
      acc[row + i] += run;
    }
  });
  const coverage = new Float32Array(width * height);
  for (let k = 0; k < coverage.length; k++) coverage[k] = clamp01(acc[k]);
  return coverage;
}

// Labels pixels by the ring set whose even-odd interior holds the pixel
// centre: label k + 1 for ringSets[k], 0 outside all of them.
export function fillLabels(ringSets, width, height) {
  const labels = new Uint16Array(width * height);
  ringSets.forEach((rings, index) => {
    const label = index + 1;
    scanRings(rings, height, 1, (j, xs) => {
      const row = j * width;
      for (let k = 0; k + 1 < xs.length; k += 2) {
        const ia = Math.max(0, Math.ceil(xs[k] - 0.5));
        const ib = Math.min(width, Math.ceil(xs[k + 1] - 0.5));
        for (let i = ia; i < ib; i++) labels[row + i] = label;
      }
    });
  });
  return labels;
}

// Anti-aliased lines: for every pixel, the smallest distance from its centre
// to any segment drawn so far. Columns wrap round the antimeridian.
export class LineCanvas {
  constructor(width, height, halfWidth = 0.75) {
    this.width = width;
    this.height = height;
    this.halfWidth = halfWidth;
    this.reach = halfWidth + 0.5;
    this.dist = new Float32Array(width * height).fill(Infinity);
  }

  // Segment in pixel coordinates; x may lie outside [0, width).
  segment(x0, y0, x1, y1) {
    const { width, height, reach, dist } = this;
    const iMin = Math.floor(Math.min(x0, x1) - reach);
    const iMax = Math.ceil(Math.max(x0, x1) + reach);
    const jMin = Math.max(0, Math.floor(Math.min(y0, y1) - reach));
    const jMax = Math.min(height - 1, Math.ceil(Math.max(y0, y1) + reach));
    const dx = x1 - x0;
    const dy = y1 - y0;
    const len2 = dx * dx + dy * dy;
    for (let j = jMin; j <= jMax; j++) {
      const cy = j + 0.5;
      for (let i = iMin; i <= iMax; i++) {
        const cx = i + 0.5;
        let t = len2 > 0 ? ((cx - x0) * dx + (cy - y0) * dy) / len2 : 0;
        if (t < 0) t = 0;
        else if (t > 1) t = 1;
        const ex = x0 + t * dx - cx;
        const ey = y0 + t * dy - cy;
        const d = Math.sqrt(ex * ex + ey * ey);
        if (d >= reach) continue;
        const col = ((i % width) + width) % width;
        const idx = j * width + col;
        if (d < dist[idx]) dist[idx] = d;
      }
    }
  }

  point(x, y) {
    this.segment(x, y, x, y);
  }

  // Line intensity in [0, 1]: a box filter of the line's width over a
  // one-pixel footprint, approximated from the distance.
  intensity() {
    const out = new Float32Array(this.dist.length);
    const edge = this.halfWidth + 0.5;
    for (let k = 0; k < out.length; k++) out[k] = clamp01(edge - this.dist[k]);
    return out;
  }
}

// Latitude beyond which a point lies on the pole line of the flat map
// (Natural Earth closes polygons round a pole at +-89.999).
const POLE_LINE = 89.99;

// True for a segment that lies along the frame of the flat map rather than on
// the Earth: a pole line, or the antimeridian where a polygon was cut in two
// (Fiji's islands in Natural Earth). Such a segment is neither a coast nor a
// border; drawn, it would be a line along the map's edge.
export function alongMapFrame([lon0, lat0], [lon1, lat1]) {
  const onPoleLine = Math.abs(lat0) >= POLE_LINE && Math.abs(lat1) >= POLE_LINE && Math.sign(lat0) === Math.sign(lat1);
  const onCut = Math.abs(lon0) === 180 && lon0 === lon1;
  return onPoleLine || onCut;
}

// Draws a spherical line string (array of [lon, lat]) onto a LineCanvas,
// leaving out the segments along the map's frame.
export function drawLineString(canvas, line) {
  const u = unwrapLongitudes(line);
  const { width, height } = canvas;
  for (let k = 0; k + 1 < u.length; k++) {
    if (alongMapFrame(line[k], line[k + 1])) continue;
    const [lon0, lat0] = u[k];
    const [lon1, lat1] = u[k + 1];
    canvas.segment(lonToX(lon0, width), latToY(lat0, height), lonToX(lon1, width), latToY(lat1, height));
  }
}

// Bilinear sample of a single-channel float raster with wrapping columns.
export function sampleWrapped(values, width, height, x, y) {
  const fx = x - 0.5;
  const fy = Math.min(Math.max(y - 0.5, 0), height - 1);
  const i0 = Math.floor(fx);
  const j0 = Math.floor(fy);
  const tx = fx - i0;
  const ty = fy - j0;
  const ia = ((i0 % width) + width) % width;
  const ib = (ia + 1) % width;
  const ja = j0;
  const jb = Math.min(j0 + 1, height - 1);
  const a = values[ja * width + ia] * (1 - tx) + values[ja * width + ib] * tx;
  const b = values[jb * width + ia] * (1 - tx) + values[jb * width + ib] * tx;
  return a * (1 - ty) + b * ty;
}
