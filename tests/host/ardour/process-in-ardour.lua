-- Run by ardour7-lua (see process-in-ardour.sh): SESSION_FOLDER PLUGIN_URI SIGNAL
-- Any failed check raises an error, which makes ardour7-lua exit non-zero.
local folder, uri, signal = arg[1], arg[2], arg[3]

-- The dummy engine's own generator is the test signal; at ten times real speed a take is quick.
local backend = AudioEngine:set_backend("None (Dummy)", "", "")
assert(backend:set_driver("10x Speed") == 0, "the dummy engine has no 10x driver")
assert(backend:set_device_name(signal) == 0, "the dummy engine has no generator " .. signal)
assert(create_session(folder, "vortiq", 48000), "cannot create a session")

local track = Session:new_audio_track(2, 2, nil, 1, "Take", -1, ARDOUR.TrackMode.Normal, true):front()
local insert = ARDOUR.LuaAPI.new_plugin(Session, uri, ARDOUR.PluginType.LV2, "")
assert(not insert:isnil(), "Ardour cannot instantiate " .. uri)
assert(track:add_processor_by_index(insert, 0, nil, true) == 0, "Ardour cannot insert the plug-in")

-- What a fresh editor shows, by LV2 port index: HQ, Power, Speed, Sync, Vintage, In, Out, Mix.
local plugin = insert:to_insert():plugin(0)
local expected = { 0, 1, 50, 0, 0, 0, 0, 100 }
for i, want in ipairs(expected) do
	local got = ARDOUR.LuaAPI.get_processor_param(insert, i - 1)
	print(string.format("%s = %g", plugin:parameter_label(i - 1), got))
	assert(math.abs(got - want) < 1e-6, string.format("%s starts at %g, not %g", plugin:parameter_label(i - 1), got, want))
end

-- The engine's process thread moves the transport; give up rather than hang if it never does.
local function wait_until(condition, what)
	for _ = 1, 6000 do
		if condition() then return end
		ARDOUR.LuaAPI.usleep(10000)
	end
	error("Ardour never " .. what)
end

-- A take of the generator, recorded through the track's input from the engine's capture ports.
local rate = Session:nominal_sample_rate()
track:rec_enable_control():set_value(1, PBD.GroupControlDisposition.NoGroup)
Session:maybe_enable_record(false)
Session:request_roll(ARDOUR.TransportRequestSource.TRS_UI)
wait_until(function() return Session:transport_sample() > 3 * rate end, "recorded three seconds")
Session:request_stop(false, false, ARDOUR.TransportRequestSource.TRS_UI)
wait_until(function() return not Session:transport_rolling() end, "stopped the transport")
track:rec_enable_control():set_value(0, PBD.GroupControlDisposition.NoGroup)

-- Ardour makes the take's region after the transport has stopped, in a thread of its own.
local take
wait_until(function()
	for region in track:playlist():region_list():iter() do take = region:to_audioregion() end
	return take ~= nil
end, "made a region of the take")
assert(take:n_channels() == 2, "the take is not stereo")

-- Ardour's offline bounce runs the take through the track's processors, the plug-in among them.
local first = take:position():samples()
local wet = track:bounce_range(first, first + take:length():samples(), ARDOUR.InterThreadInfo(),
	track:main_outs(), false, "wet")
assert(not wet:isnil(), "the bounce made no region")
wet = wet:to_audioregion()
assert(wet:length():samples() == take:length():samples(), "the bounce is not as long as the take")

-- One second of one channel from the middle of a region, away from the fades on its ends.
local function samples(region, channel)
	local count = rate
	local memory = ARDOUR.DSP.DspShm(count)
	local start = (region:length():samples() - count) // 2
	assert(region:to_readable():read(memory:to_float(0), start, count, channel) == count, "short read")
	local view = memory:to_float(0):array()
	local out = {}
	for i = 1, count do out[i] = view[i] end
	return out
end

-- A copy, a bypass, a gain change or a delay of up to maxLag samples all correlate almost
-- perfectly with the take; the phaser's moving notches do not.
local maxLag = 64
for channel = 0, 1 do
	local dry, out = samples(take, channel), samples(wet, channel)
	for i = 1, #out do
		assert(out[i] == out[i] and math.abs(out[i]) ~= math.huge, "channel " .. channel .. " is not finite")
	end
	local from, to = maxLag + 1, #dry - maxLag
	local dryEnergy, wetEnergy = 0, 0
	for i = from, to do
		dryEnergy = dryEnergy + dry[i] * dry[i]
		wetEnergy = wetEnergy + out[i] * out[i]
	end
	local best = 0
	for lag = -maxLag, maxLag do
		local cross, energy = 0, 0
		for i = from, to do
			cross = cross + dry[i] * out[i + lag]
			energy = energy + out[i + lag] * out[i + lag]
		end
		best = math.max(best, math.abs(cross) / math.sqrt(dryEnergy * energy))
	end
	local n = to - from + 1
	print(string.format("channel %d: take rms %.4f, output rms %.4f, best correlation %.3f",
		channel, math.sqrt(dryEnergy / n), math.sqrt(wetEnergy / n), best))
	assert(dryEnergy > 0, "the take is silent")
	assert(wetEnergy > 0.01 * dryEnergy, "channel " .. channel .. " is (nearly) silent")
	assert(best < 0.95, "channel " .. channel .. " is the take unchanged")
end

close_session()
print("processed")
