// Natural Earth vector data (world-atlas) rasterised onto the map grid.
import { createRequire } from 'node:module';
import * as topojson from 'topojson-client';
import { fillRings, fillLabels, ringToPlanar, LineCanvas, drawLineString } from './raster.mjs';

const require = createRequire(import.meta.url);

export function loadTopology(name) {
  return require(`world-atlas/${name}.json`);
}

function polygonsOf(geometry) {
  if (geometry.type === 'Polygon') return [geometry.coordinates];
  if (geometry.type === 'MultiPolygon') return geometry.coordinates;
  return [];
}

// Fractional land coverage per pixel from Natural Earth land polygons.
export function landCoverage(width, height, scale = '10m') {
  const topo = loadTopology(`land-${scale}`);
  const land = topojson.feature(topo, topo.objects.land);
  const rings = [];
  for (const feature of land.features) {
    for (const polygon of polygonsOf(feature.geometry)) {
      for (const ring of polygon) rings.push(...ringToPlanar(ring, width, height));
    }
  }
  return fillRings(rings, width, height, 4);
}

// Country borders: the arcs of the Natural Earth admin-0 country mesh that
// lie between two countries (no coastlines), as anti-aliased lines.
export function countryBorders(width, height, scale = '50m', halfWidth = 0.5) {
  const topo = loadTopology(`countries-${scale}`);
  const mesh = topojson.mesh(topo, topo.objects.countries, (a, b) => a !== b);
  const canvas = new LineCanvas(width, height, halfWidth);
  for (const line of mesh.coordinates) drawLineString(canvas, line);
  return canvas.intensity();
}

// Country label per pixel (index into the returned names and ISO 3166
// numeric ids plus one; 0 for water) from the Natural Earth admin-0 country
// polygons.
export function countryLabels(width, height, scale = '50m') {
  const topo = loadTopology(`countries-${scale}`);
  const countries = topojson.feature(topo, topo.objects.countries);
  const ringSets = [];
  const names = [];
  const ids = [];
  for (const feature of countries.features) {
    const rings = [];
    for (const polygon of polygonsOf(feature.geometry)) {
      for (const ring of polygon) rings.push(...ringToPlanar(ring, width, height));
    }
    ringSets.push(rings);
    names.push(feature.properties.name);
    ids.push(feature.id);
  }
  return { labels: fillLabels(ringSets, width, height), names, ids };
}
