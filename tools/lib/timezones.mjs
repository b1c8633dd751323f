// Lines where the standard (non-daylight-saving) UTC offset changes.
//
// Zones on land come from tz-lookup (IANA zone names). Its zone edges are
// approximate, so where it gives a point inside one Natural Earth country a
// zone that belongs to another country (the country holding most of that
// zone's points), the point takes the zone of the nearest point of its own
// country instead: zone changes at national borders then follow the same
// borders as the country outline map. Over water every point has its nominal
// nautical zone, offset = round(longitude / 15) hours.
//
// Each zone's standard offset is the smaller of its offsets on 15 January
// and 15 July of a fixed year, from the IANA data built into Node's Intl
// (daylight saving time only ever adds, whichever half of the year it is in).
import { createRequire } from 'node:module';
import { LineCanvas } from './raster.mjs';
import { countryLabels } from './geodata.mjs';

const require = createRequire(import.meta.url);
const tzlookup = require('tz-lookup');

export const REFERENCE_YEAR = 2025;

function offsetMinutesAt(zone, date) {
  const parts = new Intl.DateTimeFormat('en-US', { timeZone: zone, timeZoneName: 'longOffset' }).formatToParts(date);
  const text = parts.find((p) => p.type === 'timeZoneName').value;
  if (text === 'GMT') return 0;
  const m = /^GMT([+-])(\d{2}):(\d{2})$/.exec(text);
  if (!m) throw new Error(`unexpected offset "${text}" for ${zone}`);
  const minutes = Number(m[2]) * 60 + Number(m[3]);
  return m[1] === '-' ? -minutes : minutes;
}

export function standardOffsetMinutes(zone) {
  const january = offsetMinutesAt(zone, new Date(Date.UTC(REFERENCE_YEAR, 0, 15, 12)));
  const july = offsetMinutesAt(zone, new Date(Date.UTC(REFERENCE_YEAR, 6, 15, 12)));
  return Math.min(january, july);
}

export function nominalOffsetMinutes(lon) {
  return Math.round(lon / 15) * 60;
}

// Standard offset in minutes on a gw x gh grid (same geometry as the maps).
export function offsetGrid(gw, gh) {
  const n = gw * gh;
  const { labels, names } = countryLabels(gw, gh, '50m');

  // Zone of every land point, and how many points of each country it has.
  const zoneNames = [];
  const zoneIndex = new Map();
  const zoneOf = new Uint16Array(n);
  const counts = []; // per zone: Map label -> points
  for (let j = 0; j < gh; j++) {
    const lat = 90 - ((j + 0.5) * 180) / gh;
    for (let i = 0; i < gw; i++) {
      const k = j * gw + i;
      if (labels[k] === 0) continue;
      const lon = -180 + ((i + 0.5) * 360) / gw;
      const zone = tzlookup(lat, lon);
      let z = zoneIndex.get(zone);
      if (z === undefined) {
        z = zoneNames.length;
        zoneNames.push(zone);
        zoneIndex.set(zone, z);
        counts.push(new Map());
      }
      zoneOf[k] = z;
      counts[z].set(labels[k], (counts[z].get(labels[k]) ?? 0) + 1);
    }
  }
  const offsets = zoneNames.map((zone) => standardOffsetMinutes(zone));
  const home = counts.map((byLabel, z) => {
    if (zoneNames[z].startsWith('Etc/')) return 0;
    let best = 0;
    let bestCount = -1;
    for (const [label, count] of [...byLabel].sort((a, b) => a[0] - b[0])) {
      if (count > bestCount) {
        best = label;
        bestCount = count;
      }
    }
    return best;
  });

  const grid = new Int16Array(n);
  const resolved = new Uint8Array(n);
  const queue = new Int32Array(n);
  let tail = 0;
  for (let j = 0; j < gh; j++) {
    for (let i = 0; i < gw; i++) {
      const k = j * gw + i;
      const label = labels[k];
      if (label === 0) {
        grid[k] = nominalOffsetMinutes(-180 + ((i + 0.5) * 360) / gw);
        resolved[k] = 1;
      } else if (home[zoneOf[k]] === label) {
        grid[k] = offsets[zoneOf[k]];
        resolved[k] = 1;
        queue[tail++] = k;
      }
    }
  }
  // Breadth-first: points with a foreign zone take the offset of the nearest
  // point of the same country that has one of the country's own zones.
  let foreign = 0;
  for (let head = 0; head < tail; head++) {
    const k = queue[head];
    const i = k % gw;
    const j = (k - i) / gw;
    const neighbours = [j * gw + ((i + 1) % gw), j * gw + ((i + gw - 1) % gw)];
    if (j > 0) neighbours.push(k - gw);
    if (j + 1 < gh) neighbours.push(k + gw);
    for (const q of neighbours) {
      if (resolved[q] || labels[q] !== labels[k]) continue;
      grid[q] = grid[k];
      resolved[q] = 1;
      queue[tail++] = q;
      foreign++;
    }
  }
  // Points of countries without a zone of their own keep their zone's
  // offset; points that tz-lookup puts at sea get the nominal zone.
  for (let k = 0; k < n; k++) {
    if (resolved[k]) continue;
    const z = zoneOf[k];
    grid[k] = zoneNames[z].startsWith('Etc/') ? nominalOffsetMinutes(-180 + (((k % gw) + 0.5) * 360) / gw) : offsets[z];
  }
  return { grid, zones: zoneNames.length, countries: names.length, reassigned: foreign };
}

// Line intensity in [0, 1] along every change of standard offset between
// neighbouring grid points (columns wrap round the antimeridian), sampled
// `factor` times finer than the map.
export function offsetChangeLines(width, height, { factor = 2, halfWidth = 0.75 } = {}) {
  const gw = width * factor;
  const gh = height * factor;
  const result = offsetGrid(gw, gh);
  const { grid } = result;
  const canvas = new LineCanvas(width, height, halfWidth);
  for (let j = 0; j < gh; j++) {
    for (let i = 0; i < gw; i++) {
      const here = grid[j * gw + i];
      if (grid[j * gw + ((i + 1) % gw)] !== here) canvas.point((i + 1) / factor, (j + 0.5) / factor);
      if (j + 1 < gh && grid[(j + 1) * gw + i] !== here) canvas.point((i + 0.5) / factor, (j + 1) / factor);
    }
  }
  return { intensity: canvas.intensity(), ...result };
}
