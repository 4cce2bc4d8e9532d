// On a phone the controls fold behind one button, so that the canvas keeps the room; the button
// shows them again. The page's style says where folding applies, by showing the button there.
(function () {
  'use strict';

  const controls = document.getElementById('controls');
  const fold = document.getElementById('fold');

  function setFolded(folded) {
    controls.classList.toggle('folded', folded);
    fold.setAttribute('aria-expanded', String(!folded));
    fold.textContent = folded ? 'More…' : 'Less';
  }
  function applies() {
    return getComputedStyle(fold).display !== 'none';
  }
  // Folded where folding comes to apply (a phone, or one turned on its side), never where it does
  // not: the user's own choice holds until then.
  let applied = applies();
  setFolded(applied);
  fold.addEventListener('click', function () { setFolded(!controls.classList.contains('folded')); });
  window.addEventListener('resize', function () {
    const now = applies();
    if (now !== applied) setFolded(now);
    applied = now;
  });
})();
