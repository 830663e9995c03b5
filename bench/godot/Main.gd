# FrameBench's scene: 10,000 scripted nodes and 1,000 timers with periods from 0.05 s to
# 2 s. A whole frame is the wall time from one _process call of this node, the first in
# the tree, to the next; Performance.TIME_PROCESS is not used, being the largest frame of
# the last second. Prints the median of the measured frames in microseconds, then quits.
extends Node

const Spinner = preload("res://Spinner.gd")
const Ticker = preload("res://Ticker.gd")
const NODES = 10000
const TIMERS = 1000
const WARM_UP = 600  # as FrameBench warms up
const MEASURED = 2000

var _frames = []
var _last = 0


func _ready():
	var random = RandomNumberGenerator.new()
	random.seed = 42
	for i in range(NODES):
		var node = Node.new()
		node.set_script(Spinner)
		add_child(node)
	for i in range(TIMERS):
		var timer = Timer.new()
		timer.set_script(Ticker)
		timer.wait_time = random.randf_range(0.05, 2.0)
		timer.autostart = true
		add_child(timer)


func _process(_delta):
	var now = OS.get_ticks_usec()
	if _last != 0:
		_frames.append(now - _last)
	_last = now
	if _frames.size() < WARM_UP + MEASURED:
		return
	var measured = _frames.slice(WARM_UP, WARM_UP + MEASURED - 1)
	measured.sort()
	print("godot_frame_us %d" % measured[measured.size() / 2])
	get_tree().quit()
