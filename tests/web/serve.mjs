// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

// node serve.mjs <folder> [port]: serves the page's folder on localhost, as a school's web server
// would: each file with its type (application/wasm for the program, which browsers compile while
// it arrives only with that type) and gzip-compressed for a browser that accepts it. Port 0 takes
// any free port. Prints the address to open.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { gzipSync } from 'node:zlib';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.txt': 'text/plain; charset=utf-8',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.otf': 'font/otf',
  '.ttf': 'font/ttf',
  '.ini': 'text/plain; charset=utf-8',
};
// Already compressed: gzip would only cost time.
const packed = new Set(['.png']);

export function serve(folder, port = 0, host = '127.0.0.1') {
  const root = resolve(folder);
  const gzipped = new Map();
  const server = createServer(async (request, response) => {
    try {
      let path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
      if (path.endsWith('/'))
        path += 'index.html';
      const file = normalize(join(root, path));
      if (!file.startsWith(root + sep))
        throw new Error('outside');
      let body = await readFile(file);
      const type = extname(file);
      const headers = { 'Content-Type': types[type] || 'application/octet-stream',
                        'Cache-Control': 'no-cache' };
      if (!packed.has(type) && /\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
        if (!gzipped.has(file))
          gzipped.set(file, gzipSync(body, { level: 9 }));
        body = gzipped.get(file);
        headers['Content-Encoding'] = 'gzip';
      }
      headers['Content-Length'] = body.length;
      response.writeHead(200, headers);
      response.end(request.method === 'HEAD' ? undefined : body);
    } catch {
      response.writeHead(404, { 'Content-Type': 'text/plain' });
      response.end('not found');
    }
  });
  return new Promise((done) => server.listen(port, host, () => done(server)));
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [folder, port] = process.argv.slice(2);
  const server = await serve(folder, Number(port || 8080));
  console.log(`web: serving ${folder} at http://localhost:${server.address().port}/`);
}
