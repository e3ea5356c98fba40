// The literal text of a fresh quel.ini, every setting at its default with its explanation.
#include "config/config_template.h"

// Plain ASCII, without tabs and without spaces at line ends.
const char config_template[] = R"TEMPLATE(; quel.ini -- settings for Quellmire.
;
; Looked for in the directory the game is started from, then beside the
; executable; --config <file> names another, --no-config reads none. An
; option on the command line beats the same setting here. A line starting
; with ; or # is a comment. A setting that is left out, or that cannot be
; read, keeps its default, and the game says which line it was. Delete
; this file and the next start writes a fresh one.

[game]
; The cartridge image. A path that is not absolute is taken from the
; directory this file is in.
rom = Quellmire (USA).sfc
; on: start at the title menu instead of the logos and the story.
skip_intro = off
; off, or 0 to 55: the level a new game starts on. 1 to 48 are the numbered
; levels, 0 and 50 to 55 the bonus rooms, 49 the credits.
level = off
; How far a player reaches for a pickup or a neighbour, and a weapon for a
; creature, as a percentage of the game's own: 100 to 200.
hitbox = 150
; The game over's curtain: purple, as the cartridge has it, or red.
blood = purple
; Keep the top scores from one run to the next, in quel.hiscore unless a
; file is named.
high_scores = on
high_scores_file =

[video]
fullscreen = on
; off, 16:9, 16:10 or 21:9: draw more of the level either side, not a stretch.
; auto: fullscreen, whichever fits the display; in a window, off.
widescreen = off
; sharp, integer or linear: how the picture is scaled to the window.
filter = sharp
; The size of the window when not fullscreen, in multiples of 512x480: 1 to 8.
window_scale = 1
; on: a picture for every refresh of a fast display, eased between the
; game's sixty a second. off: the game's frames only.
smoothing = on
; steady: the radar shows every neighbour at once. flashing: one at a time,
; in turn, as the console does.
radar = steady

[audio]
enabled = on
; 0 to 100.
volume = 100
; on: sound effects the game's sound driver drops or cuts short when too
; much is playing are heard anyway. off: as the console plays them.
effect_overlay = on
; on: monster sounds the game leaves out when the level has another
; monster's samples loaded are heard anyway, such as the chainsaw maniacs
; on Fearhall. off: as the console plays them.
all_monster_sounds = on

[controller]
enabled = on
; on: the aiming stick fires the held weapon the way it is pushed, while
; the other one goes on steering.
twin_stick = on
; How far a stick moves before it counts, as a percentage of its travel:
; 5 to 90.
deadzone = 24
; left, right or off.
move_stick = left
aim_stick = right

; Bindings are lists, separated by commas, four at most; nothing after the =
; binds nothing.
;
; Pad inputs, by position: south east west north (Cross Circle Square
; Triangle, or A B X Y on an Xbox pad), l1 r1 (shoulders), l2 r2 (triggers),
; l3 r3 (stick clicks), dpup dpdown dpleft dpright, start, select, guide,
; touchpad, misc1, paddle1 paddle2 paddle3 paddle4.
;
; The SNES buttons, for both pads. In this game Y fires, B changes weapon,
; A changes item, X uses the item, and L and R both bring up the radar.
[controller buttons]
up = dpup
down = dpdown
left = dpleft
right = dpright
b = south
a = east
y = west
x = north
l = touchpad
r = l3
start = start
select = select
; Not SNES buttons: B and A only go forwards. These go either way, and
; work while firing. An input bound here is not also a button above.
next_weapon = r2
previous_weapon = l2
next_item = r1
previous_item = l1

; What the frontend does, from the pad. Only quit is bound by default: the
; others would fire on a single press. Two inputs joined by + are one held
; together, and while they are neither reaches the game.
[controller hotkeys]
quick_save =
quick_load =
toggle_smoothing =
fullscreen =
quit = start+select

; Keys, by the name printed on them: A, 5, F5, Up, Space, Return, Tab,
; Backspace, Left Shift, Right Ctrl, Keypad 1... and Comma, Semicolon and
; Hash for those three.
;
; Player 1.
[keyboard]
up = Up
down = Down
left = Left
right = Right
b = Z
a = X
y = A
x = S
l = Q
r = W
start = Return
select = Right Shift, Backspace

; Player 2, for two at one keyboard. Unbound by default.
[keyboard player 2]
up =
down =
left =
right =
b =
a =
y =
x =
l =
r =
start =
select =

; What the frontend does, from the keyboard. (Alt+Return is always
; fullscreen as well.)
[hotkeys]
quit = Escape
quick_save = F5
toggle_smoothing = F6
quick_load = F9
fullscreen = F11

; Each off unless turned on here or by its option, --invincible and the
; rest. While any is on the top scores are read and not written.
[cheats]
; Nothing hurts a player.
invincible = off
; Nothing hurts a neighbour, and the tourists do not turn into werewolves.
invincible_neighbors = off
; Weapons and items are never used up. Gives nothing.
infinite_ammo = off
; Dying does not cost a life.
infinite_lives = off
; Every weapon and every item when a game starts and when a quick save is
; loaded. Once: they run out unless infinite_ammo is on as well.
give_all = off
; The running shoes, always.
always_run = off
)TEMPLATE";
