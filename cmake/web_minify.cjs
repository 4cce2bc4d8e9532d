// Minifies the page's JavaScript in place with Debian's terser (node-terser): local names are
// shortened and dead code dropped; the globals and every property keep their names, since the
// page's scripts and its tests reach the program through them.
//   node cmake/web_minify.cjs FILE.js
'use strict';
const fs = require('fs');
const { minify } = require('terser');

const file = process.argv[2];
minify(fs.readFileSync(file, 'utf8'), { ecma: 2017, compress: { passes: 2 }, mangle: true, toplevel: false })
  .then((out) => fs.writeFileSync(file, out.code))
  .catch((error) => {
    console.error(`${file}: ${error.message}`);
    process.exit(1);
  });
