// Writes small PNG previews of the shipped maps, for looking at them.
// Usage: node preview.mjs <data directory> <preview directory> [factor]
//   factor 4 (default) gives 1024x512 previews of the 4096x2048 maps.
// Also writes overlay.png: borders (red) and time-zone lines (yellow) drawn
// over the day map, to check that everything lines up.
import fs from 'node:fs';
import path from 'node:path';
import { readJpeg, writePng, downscale } from './lib/imageio.mjs';

const [dataDir, previewDir, factorArg] = process.argv.slice(2);
if (!dataDir || !previewDir) {
  console.error('usage: node preview.mjs <data directory> <preview directory> [factor]');
  process.exit(2);
}
const factor = Number(factorArg ?? 4);
fs.mkdirSync(previewDir, { recursive: true });

const maps = ['Earth by day - ocean ice.jpg', 'Earth by night - city lights.jpg', 'Earth Borders.jpg', 'Time Zones.jpg'];
for (let m = 1; m <= 12; m++) maps.push(`bm2/${String(m).padStart(2, '0')}.jpg`);

for (const name of maps) {
  const file = path.join(dataDir, name);
  if (!fs.existsSync(file)) continue;
  const out = path.join(previewDir, name.replace(/\//g, '-').replace(/\.jpg$/, '.png'));
  writePng(out, downscale(readJpeg(file), factor));
  console.log(out);
}

const day = readJpeg(path.join(dataDir, maps[0]));
const borders = readJpeg(path.join(dataDir, 'Earth Borders.jpg'));
const zones = readJpeg(path.join(dataDir, 'Time Zones.jpg'));
const data = Uint8Array.from(day.data);
for (let k = 0; k < day.width * day.height; k++) {
  const zb = zones.data[4 * k] / 255;
  const bb = borders.data[4 * k] / 255;
  const mix = (c, v, a) => c * (1 - a) + v * a;
  for (const [channel, value] of [[0, 255], [1, 230], [2, 0]]) data[4 * k + channel] = mix(data[4 * k + channel], value, zb);
  for (const [channel, value] of [[0, 255], [1, 0], [2, 0]]) data[4 * k + channel] = mix(data[4 * k + channel], value, bb);
}
const overlay = path.join(previewDir, 'overlay.png');
writePng(overlay, downscale({ width: day.width, height: day.height, data }, factor));
console.log(overlay);
