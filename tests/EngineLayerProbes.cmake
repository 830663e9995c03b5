# Each probe compiles one include that climbs an engine layer; it passes only when the
# compiler cannot find the header from inside that layer.
orbitguard_layer_probe(core_sees_no_runtime LAYER orbitguard_engine_core HEADER engine/runtime/Runtime.h)
orbitguard_layer_probe(core_sees_no_render LAYER orbitguard_engine_core HEADER engine/render/Renderer.h)
orbitguard_layer_probe(audio_sees_no_runtime LAYER orbitguard_engine_audio HEADER engine/runtime/Runtime.h)
orbitguard_layer_probe(render_sees_no_ui LAYER orbitguard_engine_render HEADER engine/ui/Widget.h)
orbitguard_layer_probe(runtime_sees_no_script LAYER orbitguard_engine_runtime HEADER engine/script/ScenarioScript.h)
orbitguard_layer_probe(script_sees_no_backend LAYER orbitguard_engine_script
  HEADER engine/backend/headless/HeadlessBackend.h)
orbitguard_layer_probe(headless_sees_no_sdl LAYER orbitguard_engine_headless HEADER SDL.h)
