// Lines where the standard (non-daylight-saving) UTC offset changes.
//
// Zones on land come from tz-lookup (IANA zone names). Its zone edges are
// approximate, so where it gives a point inside one Natural Earth country a
// zone that is not one of that country's zones, the point takes the offset of
// the nearest point of its own country that has one of them: zone changes at
// national borders then follow the same borders as the country outline map.
// A country's zones are the IANA zones of its ISO 3166 code (from Intl); for
// the few areas without a code, the zones that have most of their points
// inside it. Over water every point has its nominal nautical zone,
// offset = round(longitude / 15) hours, and so has Antarctica, where the IANA
// zones are those of single research stations and have no territory.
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

// ISO 3166 numeric codes of areas drawn with nominal zones, like the sea.
const NOMINAL_AREAS = new Set(['010']); // Antarctica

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

function canonicalZone(zone) {
  return new Intl.DateTimeFormat('en-US', { timeZone: zone }).resolvedOptions().timeZone;
}

// IANA zones of a country given its ISO 3166 numeric code, or null.
export function zonesOfCountry(isoNumeric) {
  if (typeof isoNumeric !== 'string' || !/^\d{3}$/.test(isoNumeric)) return null;
  let zones;
  try {
    const locale = new Intl.Locale(`und-${isoNumeric}`);
    zones = typeof locale.getTimeZones === 'function' ? locale.getTimeZones() : locale.timeZones;
  } catch {
    return null;
  }
  return zones && zones.length ? new Set(zones.map(canonicalZone)) : null;
}

export function nominalOffsetMinutes(lon) {
  return Math.round(lon / 15) * 60;
}

// Standard offset in minutes on a gw x gh grid (same geometry as the maps).
export function offsetGrid(gw, gh) {
  const n = gw * gh;
  const { labels: countries, names, ids } = countryLabels(gw, gh, '50m');
  const labels = countries.map((label) => (label && NOMINAL_AREAS.has(ids[label - 1]) ? 0 : label));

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
  // own[label] = set of zone indices that belong to the country.
  const canonical = zoneNames.map((zone) => (zone.startsWith('Etc/') ? null : canonicalZone(zone)));
  const own = [null];
  const unlisted = new Set();
  for (let label = 1; label <= names.length; label++) {
    const zones = zonesOfCountry(ids[label - 1]);
    const set = new Set();
    if (zones) canonical.forEach((zone, z) => zone && zones.has(zone) && set.add(z));
    else unlisted.add(label);
    own.push(set);
  }
  // Areas without an ISO code: the zones with most of their points there.
  counts.forEach((byLabel, z) => {
    if (!canonical[z]) return;
    let best = 0;
    let bestCount = -1;
    for (const [label, count] of [...byLabel].sort((a, b) => a[0] - b[0])) {
      if (count > bestCount) {
        best = label;
        bestCount = count;
      }
    }
    if (unlisted.has(best)) own[best].add(z);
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
      } else if (own[label].has(zoneOf[k])) {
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
  return { grid, zones: zoneNames.length, countries: names.length, unlisted: unlisted.size, reassigned: foreign };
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
