// Twelve monthly variants of the day map: seasonal snow on land and seasonal
// vegetation colour over temperate land. See data/README.md for the model.
import { clamp01, smoothstep, pixelLat, pixelLon, sampleWrapped } from './raster.mjs';

// Day of year of the 15th of each month (non-leap year).
export const MID_MONTH_DAY = [15, 46, 74, 105, 135, 166, 196, 227, 258, 288, 319, 349];

const YEAR = 365;
const TAU = 2 * Math.PI;

// Snow-line latitude (degrees from the equator) for day of year t.
// Northern hemisphere: furthest equatorward (43 deg) in mid-February,
// furthest poleward (75 deg) in mid-August. Southern hemisphere half a year
// later and more oceanic: 48 deg in mid-August, 76 deg in mid-February.
export function snowLine(t, southern) {
  if (southern) return 62 - 14 * Math.cos((TAU * (t - 45 - YEAR / 2)) / YEAR);
  return 59 - 16 * Math.cos((TAU * (t - 45)) / YEAR);
}

// Depth of the snow pack, 0 (autumn) .. 1 (late winter, early March in the
// north, early September in the south): snow is whitest in late winter.
export function snowDepth(t, southern) {
  const peak = southern ? 64 + YEAR / 2 : 64;
  return 0.5 + 0.5 * Math.cos((TAU * (t - peak)) / YEAR);
}

// Vegetation season, +1 at the height of summer (mid-July in the north,
// mid-January in the south), -1 at the depth of winter.
export function greenSeason(t, southern) {
  const peak = southern ? 196 - YEAR / 2 : 196;
  return Math.cos((TAU * (t - peak)) / YEAR);
}

// Degrees of latitude that one kilometre of height adds to the snow climate.
export const SNOW_DEG_PER_KM = 4;

// Mild winters of north-western Europe (Gulf Stream): the snow line lies up
// to this many degrees further north there.
export const GULF_STREAM_DEG = 8;

function hash2(i, j, seed) {
  let h = Math.imul(i, 374761393) ^ Math.imul(j, 668265263) ^ Math.imul(seed, 1274126177);
  h = Math.imul(h ^ (h >>> 13), 1103515245);
  h ^= h >>> 16;
  return (h >>> 0) / 4294967296;
}

// Smooth value noise in [-1, 1], wrapping round the map in x.
function valueNoise(x, y, cell, cellsX, seed) {
  const gx = x / cell;
  const gy = y / cell;
  const i0 = Math.floor(gx);
  const j0 = Math.floor(gy);
  const tx = gx - i0;
  const ty = gy - j0;
  const sx = tx * tx * (3 - 2 * tx);
  const sy = ty * ty * (3 - 2 * ty);
  const ia = ((i0 % cellsX) + cellsX) % cellsX;
  const ib = (ia + 1) % cellsX;
  const a = hash2(ia, j0, seed) * (1 - sx) + hash2(ib, j0, seed) * sx;
  const b = hash2(ia, j0 + 1, seed) * (1 - sx) + hash2(ib, j0 + 1, seed) * sx;
  return 2 * (a * (1 - sy) + b * sy) - 1;
}

// Per-pixel properties of the base map that do not depend on the month.
// base: RGBA day map; land: land coverage [0,1] per pixel (same size);
// relief: { width, height, values (km) } elevation raster of any size.
export function analyseBase(base, land, relief) {
  const { width, height, data } = base;
  const n = width * height;
  const props = {
    width,
    height,
    absLat: new Float32Array(n),
    southern: new Uint8Array(n),
    snowClimate: new Float32Array(n), // effective latitude for snow
    snowable: new Float32Array(n), // 0..1: land that is neither ice nor water
    forest: new Float32Array(n), // 0..1: dark vegetation (trees show through snow)
    green: new Float32Array(n), // 0..1: seasonal vegetation weight
  };
  const sx = relief.width / width;
  const sy = relief.height / height;
  for (let j = 0; j < height; j++) {
    const lat = pixelLat(j, height);
    const absLat = Math.abs(lat);
    const temperate = smoothstep(22, 32, absLat) * (1 - smoothstep(58, 66, absLat));
    for (let i = 0; i < width; i++) {
      const k = j * width + i;
      const r = data[4 * k];
      const g = data[4 * k + 1];
      const b = data[4 * k + 2];
      const maxC = Math.max(r, g, b);
      const minC = Math.min(r, g, b);
      const lum = 0.299 * r + 0.587 * g + 0.114 * b;
      const sat = maxC > 0 ? (maxC - minC) / maxC : 0;
      const ice = smoothstep(150, 200, minC) * (1 - smoothstep(0.12, 0.25, sat));
      const water = smoothstep(4, 20, b - Math.max(r, g));
      const solid = land[k] * (1 - water) * (1 - ice);
      const veg = smoothstep(0.345, 0.39, g / (r + g + b + 1)) * solid;

      const lon = pixelLon(i, width);
      const elevKm = Math.max(0, sampleWrapped(relief.values, relief.width, relief.height, (i + 0.5) * sx, (j + 0.5) * sy));
      const gulf = GULF_STREAM_DEG * (1 - smoothstep(10, 35, lon)) * smoothstep(-35, -25, lon) *
        smoothstep(38, 45, lat) * (1 - smoothstep(70, 75, lat));
      const noise = 2.0 * valueNoise(i, j, 64, width / 64, 1) + 1.0 * valueNoise(i, j, 16, width / 16, 2);

      props.absLat[k] = absLat;
      props.southern[k] = lat < 0 ? 1 : 0;
      props.snowClimate[k] = absLat + SNOW_DEG_PER_KM * elevKm - gulf + noise;
      props.snowable[k] = solid;
      props.forest[k] = veg * (1 - smoothstep(40, 90, lum));
      props.green[k] = veg * temperate;
    }
  }
  return props;
}

// The month's map (month 1..12) as a new RGBA image.
export function seasonalMap(base, props, month) {
  const t = MID_MONTH_DAY[month - 1];
  const { width, height } = base;
  const src = base.data;
  const out = new Uint8Array(src.length);
  const line = [snowLine(t, false), snowLine(t, true)];
  const depth = [snowDepth(t, false), snowDepth(t, true)];
  const season = [greenSeason(t, false), greenSeason(t, true)];
  const SOFT_EDGE = 4; // degrees either side of the snow line
  for (let k = 0; k < width * height; k++) {
    let r = src[4 * k];
    let g = src[4 * k + 1];
    let b = src[4 * k + 2];
    const h = props.southern[k];

    // Vegetation: greener in summer, dry tan in winter.
    const s = season[h];
    const veg = props.green[k];
    if (veg > 0) {
      const lum = 0.299 * r + 0.587 * g + 0.114 * b;
      let tr, tg, tb, amount;
      if (s >= 0) {
        tr = lum * 0.7; tg = lum * 1.15; tb = lum * 0.5; amount = 0.3 * s * veg;
      } else {
        tr = lum * 1.35; tg = lum * 1.1; tb = lum * 0.72; amount = -0.5 * s * veg;
      }
      r += (tr - r) * amount;
      g += (tg - g) * amount;
      b += (tb - b) * amount;
    }

    // Snow: poleward of the month's snow line, soft edge, whiter in late winter.
    const snowable = props.snowable[k];
    if (snowable > 0) {
      const cover = smoothstep(line[h] - SOFT_EDGE, line[h] + SOFT_EDGE, props.snowClimate[k]);
      if (cover > 0) {
        const alpha = cover * (0.55 + 0.4 * depth[h]) * snowable * (1 - 0.55 * props.forest[k]);
        const lum = 0.299 * r + 0.587 * g + 0.114 * b;
        const shade = 0.86 + 0.14 * Math.min(1, lum / 160);
        r += (236 * shade - r) * alpha;
        g += (241 * shade - g) * alpha;
        b += (247 * shade - b) * alpha;
      }
    }
    out[4 * k] = Math.round(clamp01(r / 255) * 255);
    out[4 * k + 1] = Math.round(clamp01(g / 255) * 255);
    out[4 * k + 2] = Math.round(clamp01(b / 255) * 255);
    out[4 * k + 3] = 255;
  }
  return { width, height, data: out };
}
