// Minifies one of the page's files in place, for the first load:
//   node cmake/web_minify.cjs FILE.js [--drop-unused-library-members]
//   node cmake/web_minify.cjs FILE.html
// JavaScript goes through Debian's terser (node-terser): local names are shortened and dead code
// dropped; the globals and every property keep their names, since the page's scripts and its
// tests reach the program through them. With --drop-unused-library-members, the members of
// emscripten's file system objects that no code of the file names are dropped first (terser keeps
// an object's members, used or not): only for the editor's module, whose page scripts are in the
// same file, so that every name they use is seen. HTML loses its style sheet's comments and its
// lines' indentation, which the browser reads as one space.
'use strict';
const fs = require('fs');

// Emscripten's library objects whose members are all reached as `OBJECT.member`, never by a
// computed name.
const kLibraryObjects = ['FS', 'MEMFS', 'TTY', 'PATH', 'PATH_FS', 'SYSCALLS'];

// Each name the code says anywhere (an identifier, a member, a property's key or a string), with
// where it says it; the keys of the library's members themselves are left out.
function namesSaid(ast, ownKeys) {
  const walk = require('acorn-walk');
  const said = new Map();
  const say = (name, at) => {
    if (!said.has(name)) said.set(name, []);
    said.get(name).push(at);
  };
  walk.full(ast, (node) => {
    if (ownKeys.has(node)) return;
    if (node.type === 'Identifier') say(node.name, node.start);
    else if (node.type === 'Literal' && typeof node.value === 'string') say(node.value, node.start);
    else if (node.type === 'MemberExpression' && !node.computed) say(node.property.name, node.property.start);
    else if (node.type === 'Property' && !node.computed && node.key.type === 'Identifier') {
      say(node.key.name, node.key.start);
    }
  });
  return said;
}

// The code without the library objects' members that nothing outside themselves names, to a fixed
// point (a member named only by a dropped one goes too). A name said anywhere keeps every member
// of that name, so that nothing reached is lost.
function dropUnusedLibraryMembers(code) {
  const acorn = require('acorn');
  const ast = acorn.parse(code, { ecmaVersion: 2022 });
  const members = [];
  for (const statement of ast.body) {
    if (statement.type !== 'VariableDeclaration') continue;
    for (const declaration of statement.declarations) {
      if (declaration.id.type !== 'Identifier' || !kLibraryObjects.includes(declaration.id.name) ||
          !declaration.init || declaration.init.type !== 'ObjectExpression') continue;
      for (const property of declaration.init.properties) {
        if (property.type !== 'Property' || property.computed) continue;
        const name = property.key.type === 'Identifier' ? property.key.name : String(property.key.value);
        members.push({ name, key: property.key, start: property.start, end: property.end });
      }
    }
  }
  const said = namesSaid(ast, new Set(members.map((member) => member.key)));
  const dropped = [];
  const within = (at, span) => at >= span.start && at < span.end;
  const reached = (member) => (said.get(member.name) || []).some(
      (at) => !within(at, member) && !dropped.some((span) => within(at, span)));
  for (let changed = true; changed;) {
    changed = false;
    for (const member of members) {
      if (dropped.includes(member) || reached(member)) continue;
      dropped.push(member);
      changed = true;
    }
  }
  dropped.sort((a, b) => b.start - a.start);
  let out = code;
  for (const span of dropped) {
    let end = span.end;
    while (/\s/.test(out[end])) ++end;
    if (out[end] === ',') ++end;
    out = out.slice(0, span.start) + out.slice(end);
  }
  return out;
}

function minifyHtml(html) {
  return html.replace(/<style>[\s\S]*?<\/style>/g, (sheet) => sheet.replace(/\/\*[\s\S]*?\*\//g, ''))
    .replace(/\n\s+/g, '\n');
}

const [file, ...options] = process.argv.slice(2);
const text = fs.readFileSync(file, 'utf8');
if (file.endsWith('.html')) {
  fs.writeFileSync(file, minifyHtml(text));
} else {
  const { minify } = require('terser');
  const code = options.includes('--drop-unused-library-members') ? dropUnusedLibraryMembers(text) : text;
  minify(code, {
    ecma: 2017, compress: { passes: 2 }, mangle: true, toplevel: false,
    // Arguments left unwrapped: the parentheses are only a hint to V8 to compile them at once.
    format: { wrap_func_args: false },
  })
    .then((out) => fs.writeFileSync(file, out.code))
    .catch((error) => {
      console.error(`${file}: ${error.message}`);
      process.exit(1);
    });
}
