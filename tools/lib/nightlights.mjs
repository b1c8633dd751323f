// The night map: city lights on a dark Earth.
//
// The source night image shows the lights over a moonlit Earth whose blue
// land and sea are bright enough that the night side of a wallpaper comes out
// grey. The lights are small bright features on that smooth background, so
// the background is estimated per channel by a morphological opening (the
// highest level a square window can reach at a pixel while staying below the
// image under it): whatever is narrower than the window, a city or a line of
// towns, is cut off, while wide bright areas (deserts, ice sheets) keep their
// level right up to their coasts. What stands above the background is light
// only when it is warm or white; the moonlit land's own texture, blue and
// cyan, and the red fringes along the source's ice coasts stay out.
//
// The map is then the lights, raised by `gain`, over a faint copy of the
// source (`keep` of it), so the land and sea are a trace, not black.

// Sliding minimum or maximum of 2r + 1 values along every line of a channel
// (van Herk / Gil-Werman: a fixed number of steps per pixel, whatever r).
// Lines run along rows (`alongRows`, wrapping round the antimeridian) or
// along columns (clamped at the poles).
function slide(src, width, height, r, alongRows, pick) {
  const out = new Uint8Array(src.length);
  const count = alongRows ? height : width;
  const length = alongRows ? width : height;
  const k = 2 * r + 1;
  const padded = length + 2 * r;
  const blocks = Math.ceil(padded / k) * k;
  const line = new Uint8Array(blocks);
  const prefix = new Uint8Array(blocks);
  const suffix = new Uint8Array(blocks);
  const neutral = pick === Math.min ? 255 : 0;
  for (let n = 0; n < count; n++) {
    const at = (i) => (alongRows ? n * width + i : i * width + n);
    for (let p = 0; p < blocks; p++) {
      if (p >= padded) {
        line[p] = neutral;
        continue;
      }
      let i = p - r;
      if (alongRows) i = ((i % length) + length) % length;
      else i = i < 0 ? 0 : i >= length ? length - 1 : i;
      line[p] = src[at(i)];
    }
    for (let b = 0; b < blocks; b += k) {
      prefix[b] = line[b];
      for (let p = b + 1; p < b + k; p++) prefix[p] = pick(prefix[p - 1], line[p]);
      suffix[b + k - 1] = line[b + k - 1];
      for (let p = b + k - 2; p >= b; p--) suffix[p] = pick(suffix[p + 1], line[p]);
    }
    // Output i is the window line[i .. i + k - 1], centred on source pixel i.
    for (let i = 0; i < length; i++) out[at(i)] = pick(suffix[i], prefix[i + k - 1]);
  }
  return out;
}

// Morphological opening of one channel with a (2r + 1)-pixel square:
// erosion, then dilation. Never above the channel.
export function opening(channel, width, height, r) {
  let v = slide(channel, width, height, r, true, Math.min);
  v = slide(v, width, height, r, false, Math.min);
  v = slide(v, width, height, r, true, Math.max);
  return slide(v, width, height, r, false, Math.max);
}

// Defaults, chosen by looking at the result:
//   radius  half-width in pixels of the opening's square: 33 pixels (about
//           3 degrees) is wider than the brightest cities and clusters
//   keep    the share of the source kept everywhere: the moonlit trace
//   gain    the lights' factor. In full night a wallpaper shows the night
//           map at three quarters (the default 25 % of day image laid over
//           it), so 4 / 3 gives the lights back their source brightness.
//   warmth  a pixel's excess over the background counts as light from
//           warmth[0] on, fully from warmth[1] on (smoothstep), where warmth
//           is min(red, 2 x green) - 0.5 x max(green, blue) of the excess:
//           high for white, yellow and orange, negative for blue and cyan,
//           zero for pure red.
export const NIGHT_DEFAULTS = { radius: 16, keep: 0.12, gain: 4 / 3, warmth: [6, 20] };

// The night map made from the source night image (RGBA in, RGBA out): per
// channel, keep x source + gain x weight x light, where light is the excess
// over the background (no more than the red excess, so the colour stays
// warm) and weight the smoothstep of its warmth.
export function cityLights(image, options = {}) {
  const { radius, keep, gain, warmth } = { ...NIGHT_DEFAULTS, ...options };
  const { width, height, data } = image;
  const n = width * height;
  const background = [0, 1, 2].map((c) => {
    const channel = new Uint8Array(n);
    for (let k = 0; k < n; k++) channel[k] = data[4 * k + c];
    return opening(channel, width, height, radius);
  });
  const out = new Uint8Array(data.length);
  const excess = [0, 0, 0];
  for (let k = 0; k < n; k++) {
    for (let c = 0; c < 3; c++) excess[c] = data[4 * k + c] - background[c][k];
    const [red, green, blue] = excess;
    const warm = Math.min(red, 2 * green) - 0.5 * Math.max(green, blue);
    let weight = (warm - warmth[0]) / (warmth[1] - warmth[0]);
    weight = weight <= 0 ? 0 : weight >= 1 ? 1 : weight * weight * (3 - 2 * weight);
    for (let c = 0; c < 3; c++) {
      const light = weight * Math.min(excess[c], red);
      out[4 * k + c] = Math.min(255, Math.round(keep * data[4 * k + c] + gain * light));
    }
    out[4 * k + 3] = 255;
  }
  return { width, height, data: out };
}
