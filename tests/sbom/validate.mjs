// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT
// node validate.mjs FILE.cdx.json...: each file against the CycloneDX 1.5 JSON schema as
// CycloneDX publishes it (in @cyclonedx/cyclonedx-library), with ajv and its format checks, the
// way CycloneDX's own strict validator loads it. Prints each file's verdict; exits 1 on any error.
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, join } from 'node:path';
import Ajv from 'ajv';
import addFormats from 'ajv-formats';
import addFormats2019 from 'ajv-formats-draft2019';
import parseSpdx from 'spdx-expression-parse';

const require = createRequire(import.meta.url);
const schemas = join(dirname(require.resolve('@cyclonedx/cyclonedx-library/package.json')), 'res', 'schema');
const load = (name) => JSON.parse(readFileSync(join(schemas, name), 'utf8'));

const ajv = new Ajv({ strict: false, allErrors: true, validateFormats: true,
  addUsedSchema: false,
  schemas: {
    'http://cyclonedx.org/schema/spdx.SNAPSHOT.schema.json': load('spdx.SNAPSHOT.schema.json'),
    'http://cyclonedx.org/schema/jsf-0.82.SNAPSHOT.schema.json': load('jsf-0.82.SNAPSHOT.schema.json'),
  } });
addFormats(ajv);
addFormats2019(ajv);
const validate = ajv.compile(load('bom-1.5.SNAPSHOT.schema.json'));

function* walk(list) {
  for (const c of list || []) { yield c; yield* walk(c.components); }
}
const all = (bom) => [bom.metadata?.component, ...walk(bom.components)].filter(Boolean);
const count = (bom) => [...walk(bom.components)].length;
const expressions = (bom) => all(bom).flatMap((c) => (c.licenses || []).map((l) => l.expression).filter(Boolean));

let failed = 0;
for (const file of process.argv.slice(2)) {
  const bom = JSON.parse(readFileSync(file, 'utf8'));
  if (bom.specVersion !== '1.5') {
    console.log(`${file}: specVersion is ${JSON.stringify(bom.specVersion)}, not "1.5"`);
    failed++;
  } else if (!validate(bom)) {
    failed++;
    console.log(`${file}: INVALID`);
    for (const e of validate.errors.slice(0, 10)) {
      console.log(`  ${e.instancePath || '/'} ${e.message} ${JSON.stringify(e.params).slice(0, 200)}`);
    }
    if (validate.errors.length > 10) console.log(`  ... and ${validate.errors.length - 10} more`);
  } else {
    // The schema takes a licence expression as any string; SPDX's grammar decides.
    const wrong = expressions(bom).filter((x) => { try { parseSpdx(x); return false; } catch { return true; } });
    if (wrong.length) {
      failed++;
      console.log(`${file}: not SPDX expressions: ${wrong.join('; ')}`);
    } else {
      console.log(`${file}: valid CycloneDX 1.5 (${count(bom)} components, ${expressions(bom).length} licence expressions)`);
    }
  }
}
process.exit(failed ? 1 : 0);
