// Times the visibility-graph.js finder (with ngraph.path's A*) on the rooms exported by world_rooms_export:
// the bake (building the graph) and each blocked request (adding start and target, then the search), as
// bench/world times them: 1,000 requests per room, five passes, median and 99th percentile per request.
// The walkable area is given as obstacles: a frame whose hole is the room's outline, and the room's holes.
// The finder has no teleports, so rooms with teleports are compared on the same polygons without them.
'use strict'
const fs = require('fs')
const VisibilityGraph = require('visibility-graph.js')
const ngraphPath = require('ngraph.path')

const rooms = JSON.parse(fs.readFileSync(process.argv[2] || 'rooms.json', 'utf8')).rooms
const closed = (ring) => ring.concat([ring[0]])
const micros = (t0) => Number(process.hrtime.bigint() - t0) / 1000
const at = (sorted, f) => sorted[Math.min(sorted.length - 1, Math.floor(f * sorted.length))]
const point = (x, y) => ({ type: 'Feature', geometry: { type: 'Point', coordinates: [x, y] } })

function obstacles (room) {
  const xs = room.outline.map((p) => p[0]); const ys = room.outline.map((p) => p[1])
  const x0 = Math.min(...xs) - 5; const x1 = Math.max(...xs) + 5
  const y0 = Math.min(...ys) - 5; const y1 = Math.max(...ys) + 5
  const frame = [closed([[x0, y0], [x0, y1], [x1, y1], [x1, y0]]), closed(room.outline)]
  return { type: 'MultiPolygon', coordinates: [frame, ...room.holes.map((h) => [closed(h)])] }
}

function pathLength (nodes) {
  let length = 0
  for (let i = 1; i < nodes.length; i++) length += Math.hypot(nodes[i].data.x - nodes[i - 1].data.x, nodes[i].data.y - nodes[i - 1].data.y)
  return length
}

console.log('room    bake_us  median_us  p99_us  found  shorter_or_equal_to_ours')
for (const room of rooms) {
  const geometry = obstacles(room)
  const bakes = []
  let vg = null
  for (let n = 0; n < 7 || bakes.reduce((a, b) => a + b, 0) < 500000; n++) {
    const t0 = process.hrtime.bigint()
    vg = new VisibilityGraph(geometry)
    bakes.push(micros(t0))
  }
  bakes.sort((a, b) => a - b)
  const finder = ngraphPath.aStar(vg.graph, {
    distance (a, b) { return Math.hypot(a.data.x - b.data.x, a.data.y - b.data.y) },
    heuristic (a, b) { return Math.hypot(a.data.x - b.data.x, a.data.y - b.data.y) }
  })
  const times = []
  let found = 0; let agree = 0
  for (let pass = 0; pass < 6; pass++) {
    for (const [fx, fy, tx, ty, ours] of room.blocked) {
      const t0 = process.hrtime.bigint()
      const ends = vg.addStartAndEndPointsToGraph(point(fx, fy), point(tx, ty))
      const nodes = finder.find(ends.startNode.nodeId, ends.endNode.nodeId)
      const t = micros(t0)
      if (pass === 0) {  // a warm-up pass, and the check of the answers
        if (nodes.length > 0) {
          found++
          if (room.teleports === 0 && pathLength(nodes) <= ours + 1e-3) agree++
        }
        continue
      }
      times.push(t)
    }
  }
  times.sort((a, b) => a - b)
  const check = room.teleports === 0 ? `${agree}/${room.blocked.length}` : '(ours uses teleports)'
  console.log(`${room.name.padEnd(7)} ${at(bakes, 0.5).toFixed(1).padStart(8)} ${at(times, 0.5).toFixed(2).padStart(9)} ${at(times, 0.99).toFixed(2).padStart(7)}  ${found}/${room.blocked.length}  ${check}`)
}
