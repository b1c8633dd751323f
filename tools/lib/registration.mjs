// Checks that a map image is registered to the map grid (north up, column 0
// at longitude -180) by comparing a land/water classification of its pixels
// with the Natural Earth land mask, at the nominal position and at offsets.
import { pixelLat } from './raster.mjs';

// Per-pixel feature that is higher over land than over water, from a colour
// function feature(r, g, b).
export function colourFeature(image, feature) {
  const { width, height, data } = image;
  const f = new Float32Array(width * height);
  for (let k = 0; k < width * height; k++) f[k] = feature(data[4 * k], data[4 * k + 1], data[4 * k + 2]);
  return f;
}

// Per-pixel feature: colour distance from the typical sea colour of the same
// row (median over the mask's open water), for maps whose sea colour varies
// with latitude and whose land may be darker or lighter than the sea.
export function rowContrastFeature(image, land) {
  const { width, height, data } = image;
  const f = new Float32Array(width * height);
  const rs = [], gs = [], bs = [];
  const median = (a) => a.sort((x, y) => x - y)[a.length >> 1];
  for (let j = 0; j < height; j++) {
    rs.length = gs.length = bs.length = 0;
    for (let i = 0; i < width; i++) {
      const k = j * width + i;
      if (land[k] < 0.01) { rs.push(data[4 * k]); gs.push(data[4 * k + 1]); bs.push(data[4 * k + 2]); }
    }
    const ref = rs.length ? [median(rs), median(gs), median(bs)] : [0, 0, 0];
    for (let i = 0; i < width; i++) {
      const k = j * width + i;
      const dr = data[4 * k] - ref[0], dg = data[4 * k + 1] - ref[1], db = data[4 * k + 2] - ref[2];
      f[k] = Math.sqrt(dr * dr + dg * dg + db * db);
    }
  }
  return f;
}

// Compares the land/water split of a feature raster with the land mask.
export function registrationReport(f, width, height, land, { step = 4, maxShift = 6, maxAbsLat = 60 } = {}) {
  // Threshold half-way between the mean feature over mask land and mask water.
  let sumLand = 0, nLand = 0, sumWater = 0, nWater = 0;
  for (let j = 0; j < height; j += step) {
    if (Math.abs(pixelLat(j, height)) > maxAbsLat) continue;
    for (let i = 0; i < width; i += step) {
      const k = j * width + i;
      if (land[k] > 0.99) { sumLand += f[k]; nLand++; }
      else if (land[k] < 0.01) { sumWater += f[k]; nWater++; }
    }
  }
  const threshold = (sumLand / nLand + sumWater / nWater) / 2;

  const agreement = (dx, dy, flip = false) => {
    let agree = 0, total = 0;
    for (let j = 0; j < height; j += step) {
      if (Math.abs(pixelLat(j, height)) > maxAbsLat) continue;
      const js = flip ? height - 1 - j : j + dy;
      if (js < 0 || js >= height) continue;
      for (let i = 0; i < width; i += step) {
        const m = land[j * width + i];
        if (m > 0.01 && m < 0.99) continue;
        const is = (((i + dx) % width) + width) % width;
        const isLand = f[js * width + is] > threshold;
        if (isLand === m >= 0.99) agree++;
        total++;
      }
    }
    return agree / total;
  };

  let best = { dx: 0, dy: 0, agreement: -1 };
  for (let dy = -maxShift; dy <= maxShift; dy++) {
    for (let dx = -maxShift; dx <= maxShift; dx++) {
      const a = agreement(dx, dy);
      if (a > best.agreement) best = { dx, dy, agreement: a };
    }
  }
  return {
    threshold,
    nominal: agreement(0, 0),
    best,
    shiftedHalfTurn: agreement(width / 2, 0),
    flipped: agreement(0, 0, true),
  };
}

export function assertRegistered(name, report, minAgreement) {
  const ok =
    report.nominal >= minAgreement &&
    Math.abs(report.best.dx) <= 2 &&
    Math.abs(report.best.dy) <= 2 &&
    report.nominal > report.shiftedHalfTurn + 0.15 &&
    report.nominal > report.flipped + 0.15;
  const text =
    `${name}: land/water agreement ${(100 * report.nominal).toFixed(1)}% as placed, ` +
    `best ${(100 * report.best.agreement).toFixed(1)}% at offset (${report.best.dx}, ${report.best.dy}) px, ` +
    `${(100 * report.shiftedHalfTurn).toFixed(1)}% if shifted 180 deg, ${(100 * report.flipped).toFixed(1)}% if upside down`;
  if (!ok) throw new Error(`registration check failed: ${text}`);
  return text;
}

// For a map of lights at night: the share of its lit pixels (red channel at
// least `level`) that fall on the land mask, at the nominal position, at
// every offset up to +-maxShift pixels, shifted by 180 degrees and upside down.
export function lightsOnLandReport(image, land, { level = 64, maxShift = 6 } = {}) {
  const { width, height, data } = image;
  const lit = [];
  for (let k = 0; k < width * height; k++) if (data[4 * k] >= level) lit.push(k);
  const share = (dx, dy, flip = false) => {
    let onLand = 0, total = 0;
    for (const k of lit) {
      const j = Math.floor(k / width);
      const i = k - j * width;
      const js = flip ? height - 1 - j : j + dy;
      if (js < 0 || js >= height) continue;
      const is = (((i + dx) % width) + width) % width;
      if (land[js * width + is] >= 0.5) onLand++;
      total++;
    }
    return total ? onLand / total : 0;
  };
  let best = { dx: 0, dy: 0, agreement: -1 };
  for (let dy = -maxShift; dy <= maxShift; dy++) {
    for (let dx = -maxShift; dx <= maxShift; dx++) {
      const a = share(dx, dy);
      if (a > best.agreement) best = { dx, dy, agreement: a };
    }
  }
  return {
    lit: lit.length,
    nominal: share(0, 0),
    best,
    shiftedHalfTurn: share(width / 2, 0),
    flipped: share(0, 0, true),
  };
}

export function assertLightsOnLand(name, report, minShare) {
  const ok =
    report.lit > 0 &&
    report.nominal >= minShare &&
    Math.abs(report.best.dx) <= 2 &&
    Math.abs(report.best.dy) <= 2 &&
    report.nominal > report.shiftedHalfTurn + 0.15 &&
    report.nominal > report.flipped + 0.15;
  const text =
    `${name}: ${(100 * report.nominal).toFixed(1)}% of ${report.lit} lit pixels on land as placed, ` +
    `best ${(100 * report.best.agreement).toFixed(1)}% at offset (${report.best.dx}, ${report.best.dy}) px, ` +
    `${(100 * report.shiftedHalfTurn).toFixed(1)}% if shifted 180 deg, ${(100 * report.flipped).toFixed(1)}% if upside down`;
  if (!ok) throw new Error(`registration check failed: ${text}`);
  return text;
}
