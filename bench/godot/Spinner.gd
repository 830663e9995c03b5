# The scripted node: like FrameBench's Spinner, a per-frame hook that turns a number.
extends Node

var angle = 0.0


func _process(_delta):
	angle += 1.0
