# The timer: like FrameBench's Ticker routine, counts each time its period ends.
extends Timer

var ticks = 0


func _ready():
	connect("timeout", self, "_on_timeout")


func _on_timeout():
	ticks += 1
