// Image reading and writing with pure-JavaScript codecs (deterministic output).
import fs from 'node:fs';
import jpeg from 'jpeg-js';
import pngjs from 'pngjs';

const { PNG } = pngjs;

export function decodeJpeg(bytes) {
  const img = jpeg.decode(bytes, {
    useTArray: true,
    formatAsRGBA: true,
    maxMemoryUsageInMB: 1024,
    maxResolutionInMP: 100,
  });
  return { width: img.width, height: img.height, data: img.data };
}

export function readJpeg(file) {
  return decodeJpeg(fs.readFileSync(file));
}

export function readPng(file) {
  const img = PNG.sync.read(fs.readFileSync(file));
  return { width: img.width, height: img.height, data: img.data };
}

export function encodeJpeg(image, quality) {
  return jpeg.encode({ width: image.width, height: image.height, data: image.data }, quality).data;
}

export function writePng(file, image) {
  const png = new PNG({ width: image.width, height: image.height });
  png.data = Buffer.from(image.data.buffer, image.data.byteOffset, image.data.length);
  fs.writeFileSync(file, PNG.sync.write(png));
}

// RGBA image from a single-channel intensity in [0, 1] (white on black).
export function greyImage(intensity, width, height) {
  const data = new Uint8Array(width * height * 4);
  for (let k = 0; k < width * height; k++) {
    const v = Math.round(Math.min(1, Math.max(0, intensity[k])) * 255);
    data[4 * k] = v;
    data[4 * k + 1] = v;
    data[4 * k + 2] = v;
    data[4 * k + 3] = 255;
  }
  return { width, height, data };
}

// Area-average downscale by an integer factor (for previews and checks).
export function downscale(image, factor) {
  const width = Math.floor(image.width / factor);
  const height = Math.floor(image.height / factor);
  const data = new Uint8Array(width * height * 4);
  const n = factor * factor;
  for (let j = 0; j < height; j++) {
    for (let i = 0; i < width; i++) {
      let r = 0;
      let g = 0;
      let b = 0;
      for (let v = 0; v < factor; v++) {
        let k = ((j * factor + v) * image.width + i * factor) * 4;
        for (let u = 0; u < factor; u++, k += 4) {
          r += image.data[k];
          g += image.data[k + 1];
          b += image.data[k + 2];
        }
      }
      const o = (j * width + i) * 4;
      data[o] = Math.round(r / n);
      data[o + 1] = Math.round(g / n);
      data[o + 2] = Math.round(b / n);
      data[o + 3] = 255;
    }
  }
  return { width, height, data };
}
