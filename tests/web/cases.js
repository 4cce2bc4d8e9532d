// Key scripts that the page must end on exactly the screen the native program ends on. Keys are
// tokens of the key file format: a character, <Name>, a word typed letter by letter, each with an
// optional *N. Digits and + - go through the keypad unless `digitRow` is set. A playback ends its
// script: the native scripted host hands the next key to the playback's own poll, a typist could not.

// From the drawing loop: strokes dropped into panels 3, 4 and 5 (the toolbar opens on the slot last
// used, the picker on the panel last picked). The pointer is left on DROP, slot 11.
const kThreePanels =
  '9*12 + 6*10 <F1> 6*10 5 6 6 5 3*6 <F1> 5 6 5 1*9 - 4*4 + 4*5 <F1> 5 6 5';

export const kScreenCases = [
  {
    name: 'strokes that wrap at every edge',
    keys: '<Enter> 6*30 3*20 + 8*150 - 4*400 + 1*60 7*70 9*20 2*130 6*170',
  },
  {
    name: 'the digit row steers as the keypad does',
    keys: '<Enter> 6*12 3*12 - 2*5 + 1*12 4*30 8*8',
    digitRow: true,
  },
  {
    name: 'pen colour, background and palette from the toolbar',
    keys: '<Enter> 6*8 + 3*8 <F1> 6*15 5 6 5 6 5 6 5 <Esc> 9*10',
  },
  {
    name: 'drop into panels and lift one back',
    keys: `<Enter> ${kThreePanels} <F1> 6 5 4 5`,
  },
  {
    name: 'clear screen: no, then yes',
    keys: '<Enter> 6*10 + 8*10 <F1> 4 4 5 <Esc> 5 6 5',
  },
  {
    name: 'the exit prompt cancelled',
    keys: '<Enter> 6*10 <F1> 4 5 <Esc> 7*5',
  },
  {
    name: 'typed names: erase, wrap and cancel',
    keys: '<Enter> <F1> 4 4 4 5 5 Walk <Backspace> <Backspace> x*3 <Esc>',
  },
  {
    name: 'a playback of panels 3 to 5, twice, at speed 3',
    keys: `<Enter> ${kThreePanels} <F1> 6*8 5 6 6 5 6*4 5 6 5 6*3 5`,
  },
];

// Typed all at once, as a key file is given: far more keys than the keyboard holds, and keys
// after a playback that go to its polls as they do natively, ending it early.
export const kTypedKeys =
  `<Enter> ${kThreePanels} <F1> 6*8 5 6 6 5 6*4 5 6 5 6*3 5 9*20 + 3*40 <F1> 6*15 5 <Esc> 2*30`;

// A drawing in panels 3 to 5, not saved; saving DEMO from it or from another drawing that leaves the
// toolbar's pointer on DROP; and loading it back at start-up.
export const kDrawnKeys = `<Enter> ${kThreePanels}`;
export const kSaveFromDrop = '<F1> 6*11 5 5 DEMO 5';
export const kSaveKeys = `${kDrawnKeys} ${kSaveFromDrop}`;
export const kLoadKeys = '<Enter> <F1> 4 4 4 5 2 5 5';
// Loading the first name of a classic disk's catalogue.
export const kClassicLoadKeys = '<Enter> <F1> 4 4 4 5 2 5 5';
